#include "toolkit/foundation/child_process.h"

#include <QProcess>

namespace toolkit {

ProcessOutcome runProcessSync(const QStringList& command) {
  if (command.isEmpty() || command.first().isEmpty()) {
    throw ProcessException("Cannot start a process without a program");
  }
  QProcess process;
  process.setProgram(command.first());
  process.setArguments(command.mid(1));
  process.setStandardInputFile(QProcess::nullDevice());
  process.start(QIODevice::ReadOnly);
  if (!process.waitForStarted(-1)) {
    throw ProcessException("Cannot start " + command.first().toStdString() + ": " +
                           process.errorString().toStdString());
  }
  process.waitForFinished(-1);

  ProcessOutcome outcome;
  outcome.standardOutput = QString::fromUtf8(process.readAllStandardOutput());
  outcome.standardError = QString::fromUtf8(process.readAllStandardError());
  const bool crashed = process.exitStatus() == QProcess::CrashExit;
  outcome.exitCode = crashed ? -1 : process.exitCode();
  if (crashed && outcome.exitCode == 0) outcome.exitCode = -1;
  return outcome;
}

}  // namespace toolkit
