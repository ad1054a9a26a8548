#pragma once

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QThread>
#include <optional>

namespace testsupport {

// A real terminal of a chosen size that a test reads as a person sees it: a
// tmux server of its own (its socket in `folder`) whose one window runs a
// shell command and keeps its screen after the command ends. The command
// gets `environment` (and TERM as tmux sets it). The server ends with the
// object. Main thread.
class TmuxTerminal {
 public:
  static bool available() {
    return !QStandardPaths::findExecutable(QStringLiteral("tmux")).isEmpty();
  }

  TmuxTerminal(const QString& folder, int columns, int rows, const QString& command,
               QProcessEnvironment environment)
      : socket_(folder + QStringLiteral("/tmux.socket")), environment_(std::move(environment)) {
    const QString config = folder + QStringLiteral("/tmux.conf");
    QFile file(config);
    if (file.open(QIODevice::WriteOnly)) {
      file.write("set -g remain-on-exit on\nset -g status off\nset -g history-limit 2000\n");
      file.close();
    }
    environment_.insert(QStringLiteral("SHELL"), QStringLiteral("/bin/sh"));
    started_ = tmux({QStringLiteral("-f"), config, QStringLiteral("new-session"),
                     QStringLiteral("-d"), QStringLiteral("-x"), QString::number(columns),
                     QStringLiteral("-y"), QString::number(rows), command})
                   .has_value();
  }
  ~TmuxTerminal() { tmux({QStringLiteral("kill-server")}); }
  TmuxTerminal(const TmuxTerminal&) = delete;
  TmuxTerminal& operator=(const TmuxTerminal&) = delete;

  bool started() const { return started_; }

  // Whether the command has ended; its exit status in `status`.
  bool ended(int* status = nullptr) {
    const QStringList dead = tmux({QStringLiteral("display-message"), QStringLiteral("-p"),
                                   QStringLiteral("#{pane_dead} #{pane_dead_status}")})
                                 .value_or(QString())
                                 .trimmed()
                                 .split(QLatin1Char(' '));
    if (dead.value(0) != QStringLiteral("1")) return false;
    if (status) *status = dead.value(1).toInt();
    return true;
  }
  // Waits for the command to end: its exit status, or -1 when it does not.
  int waitForExit(int milliseconds) {
    const QDeadlineTimer deadline(milliseconds);
    int status = -1;
    while (!ended(&status)) {
      if (deadline.hasExpired()) return -1;
      QThread::msleep(30);
    }
    return status;
  }

  // The rows of the screen and of what scrolled off it, trailing blanks
  // dropped; `withEscapes` keeps the colour codes of the text.
  QStringList lines(bool withEscapes = false) {
    QStringList arguments{QStringLiteral("capture-pane"), QStringLiteral("-p"),
                          QStringLiteral("-S"), QStringLiteral("-")};
    if (withEscapes) arguments << QStringLiteral("-e");
    QStringList rows = tmux(arguments).value_or(QString()).split(QLatin1Char('\n'));
    while (!rows.isEmpty() && rows.last().trimmed().isEmpty()) rows.removeLast();
    return rows;
  }

  void resize(int columns) {
    tmux({QStringLiteral("resize-window"), QStringLiteral("-x"), QString::number(columns)});
  }

 private:
  // tmux's standard output, or nothing when it failed.
  std::optional<QString> tmux(QStringList arguments) const {
    QProcess process;
    process.setProcessEnvironment(environment_);
    arguments.prepend(socket_);
    arguments.prepend(QStringLiteral("-S"));
    process.start(QStringLiteral("tmux"), arguments);
    if (!process.waitForFinished(10000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
      return std::nullopt;
    return QString::fromUtf8(process.readAllStandardOutput());
  }

  QString socket_;
  QProcessEnvironment environment_;
  bool started_ = false;
};

}  // namespace testsupport
