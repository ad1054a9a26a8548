#include "tests/support/fake_rembg.h"

#include <algorithm>

#include <QDir>
#include <QFile>
#include <thread>

#include "tests/support/fixtures.h"

namespace testsupport {

FakeRembg::FakeRembg(const Sandbox& sandbox, const QString& folder, Options options)
    : folder_(sandbox.makeDir(folder)),
      logFolder_(sandbox.makeDir(folder + QStringLiteral("-calls"))) {
  const QString png = sandbox.writeFile(folder + QStringLiteral("-result.png"), tinyPng());
  QByteArray script = "#!/bin/sh\n";
  // Inherited by everything it starts: see running().
  script += "export ZR_FAKE_TOOL='" + folder_.toUtf8() + "'\n";
  if (options.ignoresTerm) script += "trap '' TERM\n";
  script += "printf '%s\\0' \"$@\" > '" + logFolder_.toUtf8() + "/'$$.args\n";
  // How many runs are alive as this one starts: those started, less those
  // that have ended (each says so as it exits), this one included.
  const QByteArray log = "'" + logFolder_.toUtf8() + "'";
  script += ": > " + log + "/$$.running\n";
  script += "trap ': > " + logFolder_.toUtf8() + "/$$.ended' EXIT\n";
  // Counted by a function, whose arguments are its own, not in a subshell: a
  // fork would be one more process with the run's command line, which
  // running() and the tests that look for a run's processes would count.
  script += "zr_count() { if [ -e \"$1\" ]; then zr_n=$#; else zr_n=0; fi; }\n";
  script += "zr_count " + log + "/*.running; started=$zr_n\n";
  script += "zr_count " + log + "/*.ended; ended=$zr_n\n";
  script += "echo $((started - ended)) >> " + log + "/at-once\n";
  script += "eval last=\\${$#}\n";
  const QByteArray complain =
      options.errorMessage.isEmpty()
          ? QByteArray()
          : "printf '%s\\n' '" + QByteArray(options.errorMessage).replace("'", "'\\''") + "' >&2; ";
  if (!options.failWhenArgumentsHold.isEmpty()) {
    script +=
        "case \"$*\" in *'" + options.failWhenArgumentsHold + "'*) " + complain + "exit 1;; esac\n";
  }
  if (options.fetchSeconds > 0 || options.fetchFails) {
    // The tool's folder rule: a set but empty variable counts.
    script +=
        "if [ -n \"${U2NET_HOME+set}\" ]; then models=$U2NET_HOME\n"
        "elif [ -z \"${XDG_DATA_HOME+set}\" ]; then models=\"$HOME/.u2net\"\n"
        "elif [ -z \"$XDG_DATA_HOME\" ]; then models=.u2net\n"
        "else models=\"${XDG_DATA_HOME%/}/.u2net\"; fi\n"
        "model=\"${models:+$models/}$3.onnx\"\n";
    // An empty file fails the checksum: it is fetched again, unless
    // checksums are off.
    script +=
        "if [ ! -e \"$model\" ] || { [ -z \"${MODEL_CHECKSUM_DISABLED+set}\" ] && "
        "[ ! -s \"$model\" ]; }; then\n";
    if (options.fetchFails) {
      script += "  echo \"Failed to download $3.onnx: no network\" >&2; exit 1\n";
    } else {
      script +=
          "  if ! (set -C; : > \"$model.part\") 2>/dev/null; then\n"
          "    echo \"$3.onnx fetched twice at once\" >&2; exit 1\n"
          "  fi\n";
      script += "  /bin/sleep " + QByteArray::number(options.fetchSeconds) + "\n";
      script += "  printf 'model bytes' > \"$model.part\"\n";
      script += "  /bin/mv \"$model.part\" \"$model\"\n";
    }
    script += "fi\n";
  }
  if (options.writesPartialFirst) script += "printf 'unfinished' > \"$last\"\n";
  if (options.sleepSeconds > 0)
    script += "/bin/sleep " + QByteArray::number(options.sleepSeconds) + "\n";
  if (options.writesResult) {
    script += "/bin/cat '" + png.toUtf8() + "' > \"$last\"\n";
  }
  if (options.exitCode != 0) {
    script += complain;
    if (!options.outputMessage.isEmpty()) {
      script +=
          "printf '%s\\n' '" + QByteArray(options.outputMessage).replace("'", "'\\''") + "'\n";
    }
  }
  script += "exit " + QByteArray::number(options.exitCode) + "\n";
  executable_ = sandbox.writeExecutable(folder + QStringLiteral("/rembg"), script);
}

int FakeRembg::running() const {
  // The closing zero byte keeps a folder "tool" from matching "tool-2".
  const QByteArray marker = "ZR_FAKE_TOOL=" + folder_.toUtf8() + '\0';
  int count = 0;
  for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
    // The run itself by its command line (its own environment is the one it
    // was started with), what it started by the environment it handed on.
    QFile cmdline(QStringLiteral("/proc/") + pid + QStringLiteral("/cmdline"));
    QFile environ(QStringLiteral("/proc/") + pid + QStringLiteral("/environ"));
    if ((cmdline.open(QIODevice::ReadOnly) && cmdline.readAll().contains(executable_.toUtf8())) ||
        (environ.open(QIODevice::ReadOnly) && environ.readAll().contains(marker)))
      ++count;
  }
  return count;
}

bool FakeRembg::noneRunningWithin(std::chrono::milliseconds grace) const {
  const auto until = std::chrono::steady_clock::now() + grace;
  // Looks before checking the time, so even a grace of zero gets one look.
  while (running() > 0) {
    if (std::chrono::steady_clock::now() >= until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

int FakeRembg::mostAtOnce() const {
  QFile log(logFolder_ + QStringLiteral("/at-once"));
  if (!log.open(QIODevice::ReadOnly)) return 0;
  int most = 0;
  for (const QByteArray& line : log.readAll().split('\n')) most = std::max(most, line.toInt());
  return most;
}

QList<QStringList> FakeRembg::calls() const {
  QList<QStringList> result;
  // Sorted by file name, thus by process id as text, which need not be the order of the calls.
  const QStringList logs = QDir(logFolder_).entryList({QStringLiteral("*.args")}, QDir::Files);
  for (const QString& name : logs) {
    QFile log(logFolder_ + QLatin1Char('/') + name);
    log.open(QIODevice::ReadOnly);
    QByteArray bytes = log.readAll();
    // Drops only the last terminator, so an empty final argument is kept.
    if (bytes.endsWith('\0')) bytes.chop(1);
    QStringList argv;
    for (const QByteArray& arg : bytes.split('\0')) argv << QString::fromUtf8(arg);
    result << argv;
  }
  return result;
}

}  // namespace testsupport
