#include "app/src/warm/warm_worker.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <cstring>

#include "app/src/warm/proc_memory.h"
#include "app/tools/services/rembg_failure.h"
#include "app/tools/tool_command.h"
#include "toolkit/foundation/kept_child.h"
#include "toolkit/foundation/process_exception.h"
#include "toolkit/foundation/socket_send.h"

namespace {

// The end of what the worker printed that is read for its last line.
constexpr qint64 kTailBytes = 8192;

void closeQuietly(int fd) {
  if (fd >= 0) ::close(fd);
}

}  // namespace

ToolResult<std::unique_ptr<WarmWorker>> WarmWorker::start(const WarmWorkerSetup& setup,
                                                          const QString& outputFile) {
  int pair[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0) {
    return ToolFailure{ToolFailureKind::couldNotStart,
                       QString::fromLocal8Bit(std::strerror(errno))};
  }
  const QStringList command =
      QStringList{setup.interpreter} + setup.options +
      QStringList{QStringLiteral("-B"), setup.script, QString::number(pair[1])};
  QFile(outputFile).remove();
  std::unique_ptr<toolkit::KeptChild> child;
  try {
    child = std::make_unique<toolkit::KeptChild>(
        command, toolkit::KeptChildOptions{.passedDescriptor = pair[1],
                                           .outputFile = outputFile,
                                           .environment = setup.threads.environment(),
                                           .endsWholeGroup = true});
  } catch (const toolkit::ProcessException& refusal) {
    closeQuietly(pair[0]);
    closeQuietly(pair[1]);
    QFile::remove(outputFile);
    // "Cannot start <interpreter>: <the system's reason>", put mid-sentence.
    QString reason = QString::fromStdString(refusal.what());
    if (!reason.isEmpty()) reason[0] = reason[0].toLower();
    return ToolFailure{ToolFailureKind::couldNotStart, reason};
  }
  closeQuietly(pair[1]);
  // The worker reads its requests from the socket only: its standard input
  // ends at once.
  child->closeInput();
  auto output = std::make_unique<QFile>(outputFile);
  const bool readable = output->open(QIODevice::ReadWrite);
  QFile::remove(outputFile);
  ToolCommand::printProcessLine(command);
  std::unique_ptr<WarmWorker> worker(
      new WarmWorker(setup, std::move(child), readable ? std::move(output) : nullptr, pair[0]));
  const std::optional<QStringList> hello = worker->readFields(2);
  if (!hello) {
    const QString last = worker->takeLastLine();
    return ToolFailure{ToolFailureKind::toolFailed,
                       QStringLiteral("rembg's worker ended as it started") +
                           (last.isEmpty() ? QString() : QStringLiteral(": ") + last)};
  }
  if (hello->at(0) == QLatin1String("failed")) {
    const std::optional<QStringList> printed = worker->readFields(1);
    return ToolFailure{
        ToolFailureKind::toolFailed,
        RembgFailure::importReason(
            {.lastLine = hello->at(1), .printed = printed ? printed->at(0) : QString()})};
  }
  if (hello->at(0) != QLatin1String("ready")) {
    return ToolFailure{ToolFailureKind::toolFailed, hello->at(1)};
  }
  worker->takeLastLine();
  return worker;
}

WarmWorker::WarmWorker(WarmWorkerSetup setup, std::unique_ptr<toolkit::KeptChild> child,
                       std::unique_ptr<QFile> output, int socket)
    : setup_(std::move(setup)),
      child_(std::move(child)),
      output_(std::move(output)),
      socket_(socket) {}

WarmWorker::~WarmWorker() {
  sequence_.check();
  ::close(socket_);
  // The worker (with its process group) ends as child_ goes.
}

qint64 WarmWorker::pid() const {
  return child_->pid();
}

bool WarmWorker::alive() const {
  sequence_.check();
  return alive_;
}

void WarmWorker::kill() {
  sequence_.check();
  child_->kill();
}

void WarmWorker::handOver() {
  sequence_.detach();
  child_->handOver();
}

ToolResult<WarmWorker::CutOut> WarmWorker::cutOut(const QString& photo, const QString& work,
                                                  const QString& model,
                                                  const QByteArray& keywords) {
  sequence_.check();
  const bool sent = alive_ && writeFields({QFile::encodeName(photo), QFile::encodeName(work),
                                           model.toUtf8(), keywords});
  const std::optional<QStringList> answer = sent ? readFields(2) : std::nullopt;
  if (!answer) return endedFailure();
  if (answer->at(0) == QLatin1String("done")) {
    takeLastLine();
    return CutOut{.sessionBaseline = answer->at(1).toLongLong()};
  }
  const std::optional<QStringList> printed = readFields(1);
  if (!printed) return endedFailure();
  takeLastLine();
  return ToolFailure{ToolFailureKind::toolFailed,
                     RembgFailure::reasonOf({.lastLine = answer->at(1), .printed = printed->at(0)},
                                            model, QStringLiteral("rembg failed"))};
}

ToolFailure WarmWorker::endedFailure() {
  alive_ = false;
  const QString last = takeLastLine();
  return ToolFailure{ToolFailureKind::toolFailed,
                     QStringLiteral("rembg's worker ended") +
                         (last.isEmpty() ? QString() : QStringLiteral(": ") + last)};
}

bool WarmWorker::stillThere() {
  sequence_.check();
  if (!alive_) return false;
  // A worker with nothing to do says nothing: anything to read on its socket
  // (its end, at least) means it is gone.
  pollfd watch{.fd = socket_, .events = POLLIN, .revents = 0};
  if (::poll(&watch, 1, 0) != 0) alive_ = false;
  return alive_;
}

qint64 WarmWorker::residentBytes() const {
  return procMemoryBytes(QStringLiteral("/proc/%1/status").arg(pid()), "VmRSS:");
}

// A stream keeps no message borders: one read may bring half a field or several. Complete fields
// are cut from buffered_ first, and bytes beyond the wanted count stay there for the next call.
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
    // Zero means the worker closed its end, a negative value an error; fields already read in this
    // call are dropped.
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
  return toolkit::sendAll(socket_, message);
}

QString WarmWorker::takeLastLine() {
  if (!output_) return {};
  // Only the tail is read, however much was printed: with 10000 bytes, reading starts at 1808. The
  // first line of the tail may be cut short, which matters only if no later line has text.
  output_->seek(std::max<qint64>(0, output_->size() - kTailBytes));
  const QList<QByteArray> lines = output_->readAll().split('\n');
  output_->resize(0);
  for (auto line = lines.crbegin(); line != lines.crend(); ++line) {
    const QByteArray trimmed = line->trimmed();
    if (!trimmed.isEmpty()) return QString::fromUtf8(trimmed);
  }
  return {};
}
