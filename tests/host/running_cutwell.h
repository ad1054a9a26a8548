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

#include "tests/support/sandbox.h"

namespace testsupport {

// The program at `executable`, started offscreen with PATH set to `path` and
// its home in the sandbox, watched through its window-state dump. Killed with
// the object.
class RunningCutwell {
 public:
  RunningCutwell(const QString& executable, const Sandbox& sandbox, const QString& path)
      : stateFile_(sandbox.path(QStringLiteral("window.json"))) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("PATH"), path);
    env.insert(QStringLiteral("HOME"), sandbox.makeDir(QStringLiteral("home")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), sandbox.makeDir(QStringLiteral("home/.config")));
    process_.setProcessEnvironment(env);
    process_.start(executable, {QStringLiteral("--dump-window-state-to"), stateFile_});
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

  QByteArray output() {
    process_.waitForReadyRead(100);
    return process_.readAllStandardOutput();
  }

 private:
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
