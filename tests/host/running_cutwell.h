#pragma once

#include <QDeadlineTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSize>
#include <QThread>
#include <functional>

#include <signal.h>

#include "tests/support/sandbox.h"

namespace testsupport {

// The program at `executable`, started with PATH set to `path` and its home in
// the sandbox, watched through its window-state dump and its standard output.
// Offscreen, or on the X server `display` (":N") when one is given, with
// `arguments` after the test's own (a "-platform" among them is left to pick
// the platform: the environment then says offscreen), the rest of its
// environment `base`'s. Killed with the object.
class RunningCutwell {
 public:
  RunningCutwell(const QString& executable, const Sandbox& sandbox, const QString& path,
                 const QString& display = {}, const QStringList& arguments = {},
                 const QProcessEnvironment& base = QProcessEnvironment::systemEnvironment())
      : stateFile_(sandbox.path(QStringLiteral("window.json"))) {
    QProcessEnvironment env = base;
    // A "-platform" argument must win over the environment on its own.
    if (display.isEmpty() || arguments.contains(QStringLiteral("-platform"))) {
      env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    } else {
      env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    }
    if (!display.isEmpty()) {
      env.insert(QStringLiteral("DISPLAY"), display);
    }
    env.insert(QStringLiteral("PATH"), path);
    env.insert(QStringLiteral("HOME"), sandbox.makeDir(QStringLiteral("home")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), sandbox.makeDir(QStringLiteral("home/.config")));
    process_.setProcessEnvironment(env);
    process_.start(executable,
                   QStringList{QStringLiteral("--dump-window-state-to"), stateFile_} + arguments);
  }
  ~RunningCutwell() {
    process_.kill();
    process_.waitForFinished();
  }

  // The latest dump once it satisfies `wanted`, or the last one seen when
  // 15 seconds pass first.
  QJsonObject waitForState(const std::function<bool(const QJsonObject&)>& wanted) {
    QJsonObject state;
    const QDeadlineTimer deadline(15000);
    while (!deadline.hasExpired() && process_.state() != QProcess::NotRunning) {
      QFile file(stateFile_);
      if (file.open(QIODevice::ReadOnly)) state = QJsonDocument::fromJson(file.readAll()).object();
      if (!state.isEmpty() && wanted(state)) break;
      QThread::msleep(50);
    }
    return state;
  }

  // Sends `signal` to the program.
  void signal(int signal) { ::kill(static_cast<pid_t>(process_.processId()), signal); }

  // The exit status once the program has ended by itself (not killed by a
  // signal) within `milliseconds`; -1 otherwise.
  int waitForExit(int milliseconds) {
    if (!process_.waitForFinished(milliseconds)) return -1;
    return process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1;
  }

  // Everything the program wrote on standard error so far.
  QByteArray errors() {
    errors_ += process_.readAllStandardError();
    return errors_;
  }

  // Everything the program wrote on standard output so far.
  QByteArray output() {
    process_.waitForReadyRead(100);
    output_ += process_.readAllStandardOutput();
    return output_;
  }

  // The standard output once it satisfies `wanted`, or what came when
  // `milliseconds` pass first or the program ends.
  QByteArray waitForOutput(const std::function<bool(const QByteArray&)>& wanted,
                           int milliseconds = 30000) {
    const QDeadlineTimer deadline(milliseconds);
    while (!wanted(output()) && !deadline.hasExpired() &&
           process_.state() != QProcess::NotRunning) {
    }
    return output();
  }

 private:
  QByteArray output_;
  QByteArray errors_;
  QString stateFile_;
  QProcess process_;
};

inline QSize sizeOf(const QJsonValue& value) {
  return {value[QStringLiteral("width")].toInt(), value[QStringLiteral("height")].toInt()};
}

inline QString allTexts(const QJsonObject& state) {
  QStringList texts;
  for (const QJsonValue& text : state[QStringLiteral("texts")].toArray()) texts << text.toString();
  return texts.join(QLatin1Char('\n'));
}

}  // namespace testsupport
