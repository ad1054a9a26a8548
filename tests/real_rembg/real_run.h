#pragma once

// Runs of the built program and of rembg's own command on the real rembg, for
// the tests that compare them.

#include <QFileInfo>
#include <QList>
#include <QPair>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <memory>

#include "tests/support/qt_printers.h"
#include "tests/support/real_rembg.h"
#include "tests/support/run_program.h"

namespace testsupport {

// Long enough for a table of real cuts on a loaded 2-core machine; a run that
// hangs still ends the test well before ctest's own limit.
inline constexpr int kRealRunMs = 420000;

// The built program, run to its end with `arguments` in `env`.
inline ProgramRun runCutwell(const QProcessEnvironment& env, const QStringList& arguments) {
  return runProgram(QStringLiteral(ZR_CUTWELL), arguments, env, {}, kRealRunMs);
}

// Where the program puts the cut-out of `photo` made with the real model.
inline QString cutOutOf(const QString& photo) {
  const QFileInfo info(photo);
  return info.path() + QLatin1Char('/') + realrembg::kModel + QLatin1Char('/') +
         info.completeBaseName() + QStringLiteral(".png");
}

// Runs `rembg i -m <model> <photo> <output>` of `environment`'s rembg in `env`
// for each pair, two at a time (as the program's runs do here), and returns
// what went wrong: one line per photo that failed, empty when none did.
inline QStringList cutWithRembgI(const QString& environment, const QProcessEnvironment& env,
                                 const QList<QPair<QString, QString>>& photosAndOutputs) {
  const QString rembg = realrembg::binFolder(environment) + QStringLiteral("/rembg");
  QStringList failures;
  for (qsizetype first = 0; first < photosAndOutputs.size(); first += 2) {
    std::vector<std::unique_ptr<QProcess>> running;
    for (qsizetype i = first; i < std::min(first + 2, photosAndOutputs.size()); ++i) {
      auto process = std::make_unique<QProcess>();
      process->setProcessEnvironment(env);
      process->setProcessChannelMode(QProcess::MergedChannels);
      process->start(rembg, {QStringLiteral("i"), QStringLiteral("-m"), realrembg::kModel,
                             photosAndOutputs[i].first, photosAndOutputs[i].second});
      running.push_back(std::move(process));
    }
    for (qsizetype i = 0; i < static_cast<qsizetype>(running.size()); ++i) {
      QProcess& process = *running[static_cast<size_t>(i)];
      const bool ended = process.waitForFinished(kRealRunMs);
      if (!ended || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        failures
            << photosAndOutputs[first + i].first + QStringLiteral(": ") +
                   QString::fromUtf8(process.readAll()).trimmed().section(QLatin1Char('\n'), -1);
      }
    }
  }
  return failures;
}

// The lines of `output` that begin with `prefix`, in order.
inline QStringList linesStartingWith(const QString& output, const QString& prefix) {
  QStringList found;
  for (const QString& line : output.split(QLatin1Char('\n')))
    if (line.startsWith(prefix)) found << line;
  return found;
}

// The reason the program gave for `photo` on a "FAILED: <photo>: <reason>"
// line; empty when it gave none.
inline QString failureReason(const QString& output, const QString& photo) {
  const QString prefix = QStringLiteral("FAILED: ") + photo + QStringLiteral(": ");
  const QStringList lines = linesStartingWith(output, prefix);
  return lines.isEmpty() ? QString() : lines.first().mid(prefix.size());
}

// How many warm workers the program started: it shows each worker's command
// once, on a [PROCESS] line, when it starts.
inline qsizetype workersStarted(const QString& output) {
  qsizetype count = 0;
  for (const QString& line : output.split(QLatin1Char('\n')))
    if (line.contains(QStringLiteral("[PROCESS]")) &&
        line.contains(QStringLiteral("rembg_worker.py")))
      ++count;
  return count;
}

}  // namespace testsupport
