#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace testsupport {

// How a program that ran to its end ended, and what it wrote.
struct ProgramRun {
  // -1 when it did not start, crashed or outlived the time limit.
  int exitCode = -1;
  QString out;
  QString err;
};

// Runs `program` with `arguments` to its end (at most `timeoutMs`), in the
// test's environment unless `env` is given. Blocks; any thread.
inline ProgramRun runProgram(
    const QString& program, const QStringList& arguments,
    const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment(),
    const QString& workingDirectory = {}, int timeoutMs = 120000) {
  QProcess process;
  process.setProcessEnvironment(env);
  if (!workingDirectory.isEmpty()) process.setWorkingDirectory(workingDirectory);
  process.start(program, arguments);
  if (!process.waitForFinished(timeoutMs)) {
    process.kill();
    process.waitForFinished();
    return {.exitCode = -1,
            .out = QString::fromUtf8(process.readAllStandardOutput()),
            .err = process.errorString()};
  }
  return {.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
          .out = QString::fromUtf8(process.readAllStandardOutput()),
          .err = QString::fromUtf8(process.readAllStandardError())};
}

}  // namespace testsupport
