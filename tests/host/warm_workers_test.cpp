// The built cutwell on warm workers: real Python processes on the tests'
// stand-in rembg library, started by the program's command line, and what
// becomes of them when the program is killed.
#include <signal.h>

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QThread>

#include "tests/host/running_cutwell.h"
#include "tests/support/exif_probe.h"
#include "tests/support/fixtures.h"
#include "tests/support/python_rembg.h"
#include "tests/support/sandbox.h"
#include "tests/support/scoped_env.h"

namespace {

using testsupport::PythonRembg;
using testsupport::Sandbox;

// Whether `pid` has ended (a zombie that its new parent has not reaped yet
// counts as ended) within `milliseconds`.
bool endsWithin(qint64 pid, int milliseconds) {
  const QDeadlineTimer deadline(milliseconds);
  // The state is read before the deadline is looked at, so even a wait of 0 milliseconds checks
  // once.
  do {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    // The kernel drops a process's /proc entry once it is reaped, so a file that can't be opened
    // means the process is gone.
    if (!stat.open(QIODevice::ReadOnly)) return true;
    const QByteArray text = stat.readAll();
    // The line reads like "4242 (python3) Z 1 ...". The name in parentheses may itself hold spaces
    // or parentheses, so the search runs from the end; the state letter then stands two characters
    // after the last one. A process that vanishes between open and read gives no text, which
    // counts as ended too.
    const qsizetype close = text.lastIndexOf(')');
    if (close < 0 || text.mid(close + 2, 1) == "Z") return true;
    QThread::msleep(50);
  } while (!deadline.hasExpired());
  return false;
}

class WarmWorkersTest : public testing::Test {
 protected:
  // The Make tag carries the photo's base name ("a" for a.jpg), so a result can be traced back to
  // the photo it came from.
  QString photo(const QString& relative) {
    const QString path = sandbox.writeFile(relative, testsupport::tinyJpeg());
    testsupport::exif::write(path, {{QStringLiteral("Make"), QFileInfo(path).baseName()}});
    return path;
  }

  // An ASSERT leaves only this helper, not the test that called it. Entries of `extra` go in last
  // and so win over the ones set here.
  void start(QProcess& cutwell, const QStringList& arguments,
             const QMap<QString, QString>& extra = {}) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PATH"), rembg.binFolder() + QStringLiteral(":/usr/bin:/bin"));
    env.insert(QStringLiteral("HOME"), sandbox.makeDir(QStringLiteral("home")));
    env.insert(QStringLiteral("U2NET_HOME"), sandbox.path(QStringLiteral("models")));
    env.insert(QStringLiteral("FAKE_REMBG_SESSION_LOG"), rembg.sessionLog());
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    for (auto it = extra.cbegin(); it != extra.cend(); ++it) env.insert(it.key(), it.value());
    cutwell.setProcessEnvironment(env);
    cutwell.start(QStringLiteral(ZR_CUTWELL), arguments);
    ASSERT_TRUE(cutwell.waitForStarted());
  }

  Sandbox sandbox;
  // Built from `sandbox`, so it has to be declared after it.
  PythonRembg rembg{sandbox, QStringLiteral("rembg")};
};

TEST_F(WarmWorkersTest, TheCommandLineRunsWarmUnlessToldToRunOneCommandPerPhoto) {
  const QStringList photos = {photo(QStringLiteral("a.jpg")), photo(QStringLiteral("b.jpg")),
                              photo(QStringLiteral("c.jpg"))};
  const struct {
    const char* name;
    QStringList options;
    QString seen;    // a [PROCESS] line holds this
    QString unseen;  // and none holds this
  } cases[] = {
      {"warm", {}, QStringLiteral(" -B "), QStringLiteral(" i -m u2net ")},
      {"per photo",
       {QStringLiteral("--per-photo")},
       QStringLiteral(" i -m u2net "),
       QStringLiteral("rembg_worker.py")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Both cases write to the same folder. Without this, the second could pass its check of a.png
    // on the file the first one left.
    QFile::remove(sandbox.path(QStringLiteral("u2net/a.png")));
    QProcess cutwell;
    start(cutwell, QStringList{QStringLiteral("-m"), QStringLiteral("u2net"), QStringLiteral("-j"),
                               QStringLiteral("2")} +
                       c.options + photos);
    ASSERT_TRUE(cutwell.waitForFinished(60000));
    const QString out = QString::fromUtf8(cutwell.readAllStandardOutput());
    EXPECT_EQ(cutwell.exitCode(), 0)
        << out.toStdString() << cutwell.readAllStandardError().toStdString();
    QStringList processLines;
    for (const QString& line : out.split(QLatin1Char('\n')))
      if (line.contains(QStringLiteral("[PROCESS]"))) processLines << line;
    EXPECT_FALSE(processLines.filter(c.seen).isEmpty()) << out.toStdString();
    EXPECT_TRUE(processLines.filter(c.unseen).isEmpty()) << out.toStdString();
    // Holds for both cases: even a run that was asked to go photo by photo must not print this
    // message.
    EXPECT_FALSE(out.contains(QStringLiteral("rembg runs once per photo"))) << out.toStdString();
    EXPECT_EQ(testsupport::exif::read(sandbox.path(QStringLiteral("u2net/a.png")),
                                      {QStringLiteral("Make")}),
              (QMap<QString, QString>{{QStringLiteral("Make"), QStringLiteral("a")}}));
  }
  // The worker program, beside the built program's library, wrote no
  // bytecode there.
  EXPECT_FALSE(QFileInfo::exists(QFileInfo(QStringLiteral(ZR_CUTWELL)).absolutePath() +
                                 QStringLiteral("/__pycache__")));
}

// No model is named here, so the per-photo case expects isnet-general-use, while the warm case
// rules out a per-photo command with any model.
TEST_F(WarmWorkersTest, TheWindowRunsWarmUnlessItsSettingChoosesOneCommandPerPhoto) {
  const struct {
    const char* name;
    QByteArray store;  // the preference store's file; empty: none
    QString seen;      // a [PROCESS] line holds this
    QString unseen;    // and none holds this
  } cases[] = {
      {"warm", {}, QStringLiteral(" -B "), QStringLiteral(" i -m ")},
      {"per photo", "[General]\nrembg.perPhoto=1\n", QStringLiteral(" i -m isnet-general-use "),
       QStringLiteral("rembg_worker.py")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new home for each case, so neither settings nor results carry over. It is declared before
    // the program, which is therefore killed before its folder goes away.
    const Sandbox box;
    // Has to be in place before the program starts; the path lies in the folder that
    // RunningCutwell passes as XDG_CONFIG_HOME.
    if (!c.store.isEmpty()) box.writeFile(QStringLiteral("home/.config/ZR/cutwell.conf"), c.store);
    for (const char* name : {"a.jpg", "b.jpg"})
      box.writeFile(QStringLiteral("trip/") + QString::fromLatin1(name), testsupport::tinyJpeg());
    testsupport::RunningCutwell cutwell(QStringLiteral(ZR_CUTWELL), box,
                                        rembg.binFolder() + QStringLiteral(":/usr/bin:/bin"), {},
                                        {box.path(QStringLiteral("trip"))});
    // One "OUT: " line is expected for each of the two photos. The wait also returns when time
    // runs out or the program ends, so the count is asserted again below.
    const QString out = QString::fromUtf8(
        cutwell.waitForOutput([](const QByteArray& output) { return output.count("OUT: ") == 2; }));
    ASSERT_EQ(out.count(QStringLiteral("OUT: ")), 2) << out.toStdString();
    EXPECT_FALSE(out.contains(QStringLiteral("FAILED: "))) << out.toStdString();
    QStringList processLines;
    for (const QString& line : out.split(QLatin1Char('\n')))
      if (line.contains(QStringLiteral("[PROCESS]"))) processLines << line;
    EXPECT_FALSE(processLines.filter(c.seen).isEmpty()) << out.toStdString();
    EXPECT_TRUE(processLines.filter(c.unseen).isEmpty()) << out.toStdString();
  }
}

// SIGKILL can't be caught, so the program gets no chance to stop its workers itself; they have to
// end without its help.
TEST_F(WarmWorkersTest, KilledWithSigkillTheProgramLeavesNoWorkerRunning) {
  sandbox.writeFile(QStringLiteral("models/u2net.onnx"), "model bytes");
  QProcess cutwell;
  start(cutwell,
        {QStringLiteral("-m"), QStringLiteral("u2net"), QStringLiteral("-j"), QStringLiteral("2"),
         photo(QStringLiteral("a.jpg")), photo(QStringLiteral("b.jpg"))},
        {{QStringLiteral("FAKE_REMBG_PHOTO_SECONDS"), QStringLiteral("60")}});
  // Two jobs and two photos should give two sessions. Killing the program before both are logged
  // would leave a worker out of the check below.
  const QDeadlineTimer deadline(30000);
  while (rembg.sessions().size() < 2 && !deadline.hasExpired()) QThread::msleep(50);
  ASSERT_EQ(rembg.sessions().size(), 2) << cutwell.readAllStandardOutput().toStdString();

  ::kill(static_cast<pid_t>(cutwell.processId()), SIGKILL);
  // Once the program is gone its workers have another parent, which may be slow to reap them;
  // endsWithin() therefore accepts a zombie as ended.
  ASSERT_TRUE(cutwell.waitForFinished(5000));
  for (const auto& [pid, model] : rembg.sessions())
    EXPECT_TRUE(endsWithin(pid, 3000)) << "worker " << pid << " outlived the program";
}

}  // namespace
