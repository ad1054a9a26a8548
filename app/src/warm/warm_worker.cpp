#include "app/src/warm/warm_worker.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <cstring>

#include "app/src/warm/worker_launcher.h"
#include "app/tools/services/rembg_failure.h"
#include "app/tools/tool_command.h"

namespace {

// The end of what the worker printed that is read for its last line.
constexpr qint64 kTailBytes = 8192;

}  // namespace

WarmWorker::Start WarmWorker::start(WorkerLauncher& launcher, const WarmWorkerSetup& setup,
                                    const QString& outputFile) {
  int pair[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0) {
    return {.worker = nullptr, .whyNot = QString::fromLocal8Bit(std::strerror(errno))};
  }
  const QString theirs = QString::number(pair[1]);
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  const QMap<QString, QString> variables = setup.threads.environment();
  for (auto it = variables.cbegin(); it != variables.cend(); ++it) {
    environment.insert(it.key(), it.value());
  }
  const QStringList arguments =
      setup.options + QStringList{QStringLiteral("-B"), setup.script, theirs};
  QFile(outputFile).remove();
  const WorkerLauncher::Started started =
      launcher.start(setup.interpreter, arguments, environment, outputFile, pair[1]);
  ::close(pair[1]);
  if (started.pid == 0) {
    ::close(pair[0]);
    return {.worker = nullptr,
            .whyNot = QStringLiteral("cannot start ") + setup.interpreter + QStringLiteral(": ") +
                      started.error};
  }
  auto output = std::make_unique<QFile>(outputFile);
  const bool readable = output->open(QIODevice::ReadWrite);
  QFile::remove(outputFile);
  ToolCommand::printProcessLine(QStringList{setup.interpreter} + arguments);
  std::unique_ptr<WarmWorker> worker(new WarmWorker(
      launcher, setup, readable ? std::move(output) : nullptr, started.pid, pair[0]));
  const std::optional<QStringList> hello = worker->readFields(2);
  if (!hello) {
    const QString last = worker->takeLastLine();
    return {.worker = nullptr,
            .whyNot = QStringLiteral("rembg's worker ended as it started") +
                      (last.isEmpty() ? QString() : QStringLiteral(": ") + last)};
  }
  if (hello->at(0) == QLatin1String("failed")) {
    const std::optional<QStringList> printed = worker->readFields(1);
    return {.worker = nullptr,
            .whyNot = RembgFailure::importReason(
                {.lastLine = hello->at(1), .printed = printed ? printed->at(0) : QString()})};
  }
  if (hello->at(0) != QLatin1String("ready")) return {.worker = nullptr, .whyNot = hello->at(1)};
  worker->takeLastLine();
  return {.worker = std::move(worker), .whyNot = {}};
}

WarmWorker::WarmWorker(WorkerLauncher& launcher, WarmWorkerSetup setup,
                       std::unique_ptr<QFile> output, qint64 pid, int socket)
    : launcher_(launcher),
      setup_(std::move(setup)),
      output_(std::move(output)),
      pid_(pid),
      socket_(socket) {}

WarmWorker::~WarmWorker() {
  ::close(socket_);
  launcher_.end(pid_);
}

WarmWorker::Answer WarmWorker::cutOut(const QString& photo, const QString& work,
                                      const QString& model, const QByteArray& keywords) {
  const bool sent = alive_ && writeFields({QFile::encodeName(photo), QFile::encodeName(work),
                                           model.toUtf8(), keywords});
  const std::optional<QStringList> answer = sent ? readFields(2) : std::nullopt;
  const QString last = takeLastLine();
  if (!answer) {
    alive_ = false;
    return {.kind = Answer::Kind::ended, .sessionBaseline = 0, .reason = last};
  }
  if (answer->at(0) == QLatin1String("done")) {
    return {
        .kind = Answer::Kind::done, .sessionBaseline = answer->at(1).toLongLong(), .reason = {}};
  }
  const std::optional<QStringList> printed = readFields(1);
  if (!printed) return {.kind = Answer::Kind::ended, .sessionBaseline = 0, .reason = last};
  return {.kind = Answer::Kind::failed,
          .sessionBaseline = 0,
          .reason = answer->at(1),
          .printed = printed->at(0)};
}

bool WarmWorker::stillThere() {
  if (!alive_) return false;
  // A worker with nothing to do says nothing: anything to read on its socket
  // (its end, at least) means it is gone.
  pollfd watch{.fd = socket_, .events = POLLIN, .revents = 0};
  if (::poll(&watch, 1, 0) != 0) alive_ = false;
  return alive_;
}

qint64 WarmWorker::residentBytes() const {
  QFile status(QStringLiteral("/proc/%1/status").arg(pid_));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (!line.startsWith("VmRSS:")) continue;
    return line.mid(6).trimmed().split(' ').first().toLongLong() * 1024;
  }
  return 0;
}

std::optional<QStringList> WarmWorker::readFields(int count) {
  QStringList fields;
  while (fields.size() < count) {
    const qsizetype end = buffered_.indexOf('\0');
    if (end >= 0) {
      fields << QString::fromUtf8(buffered_.left(end));
      buffered_.remove(0, end + 1);
      continue;
    }
    char chunk[4096];
    const ssize_t got = ::recv(socket_, chunk, sizeof chunk, 0);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      alive_ = false;
      return std::nullopt;
    }
    buffered_.append(chunk, got);
  }
  return fields;
}

bool WarmWorker::writeFields(const QList<QByteArray>& fields) {
  QByteArray message;
  for (const QByteArray& field : fields) message += field + '\0';
  qsizetype sent = 0;
  while (sent < message.size()) {
    const ssize_t wrote =
        ::send(socket_, message.constData() + sent, message.size() - sent, MSG_NOSIGNAL);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return false;
    sent += wrote;
  }
  return true;
}

QString WarmWorker::takeLastLine() {
  if (!output_) return {};
  output_->seek(std::max<qint64>(0, output_->size() - kTailBytes));
  const QList<QByteArray> lines = output_->readAll().split('\n');
  output_->resize(0);
  for (auto line = lines.crbegin(); line != lines.crend(); ++line) {
    const QByteArray trimmed = line->trimmed();
    if (!trimmed.isEmpty()) return QString::fromUtf8(trimmed);
  }
  return {};
}
