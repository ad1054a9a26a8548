#include "app/tools/services/exif_session.h"

#include <QFile>
#include <chrono>
#include <utility>

#include "app/tools/services/exif_copy_steps.h"
#include "app/tools/services/exif_service.h"
#include "app/tools/services/exif_source_stand_in.h"
#include "app/tools/tool_command.h"
#include "toolkit/foundation/child_process.h"
#include "toolkit/foundation/kept_child.h"

namespace {

using Stream = toolkit::KeptChild::Stream;

}  // namespace

ExifSession::ExifSession(QString exiftool) : exiftool_(std::move(exiftool)) {}

ExifSession::~ExifSession() {
  sequence_.check();
  end();
}

qint64 ExifSession::pid() const {
  sequence_.check();
  return child_ ? child_->pid() : 0;
}

void ExifSession::handOver() {
  sequence_.detach();
  if (child_) child_->handOver();
}

QStringList ExifSession::commandLine(const QString& exiftool) {
  // Makes exiftool read its arguments from standard input and stay running between commands.
  return {exiftool, QStringLiteral("-stay_open"), QStringLiteral("True"), QStringLiteral("-@"),
          QStringLiteral("-")};
}

std::optional<QByteArray> ExifSession::argumentLine(const QString& argument) {
  const QByteArray bytes = QFile::encodeName(argument);
  // exiftool takes one argument per line, skips lines that start with "#" and strips leading white
  // space, so such arguments need the escaped form below.
  const bool plain = !bytes.contains('\n') && !bytes.contains('\r') && !bytes.startsWith('#') &&
                     !bytes.startsWith(' ') && !bytes.startsWith('\t');
  if (plain) return bytes + '\n';
  // Matters to the escaped form only: the orientation assignment is full of "$", but it starts
  // with "-" and has already left as a plain line.
  if (bytes.contains('$') || bytes.contains('@')) return std::nullopt;
  QByteArray line = "#[CSTR]";
  for (const char c : bytes) {
    switch (c) {
      case '\\':
        line += "\\\\";
        break;
      case '\n':
        line += "\\n";
        break;
      case '\r':
        line += "\\r";
        break;
      case '\t':
        line += "\\t";
        break;
      case '"':
        line += "\\\"";
        break;
      default:
        line += c;
    }
  }
  return line + '\n';
}

ToolResult<toolkit::ProcessOutcome> ExifSession::execute(const QByteArray& argumentLines) {
  // An exiftool that ended while it waited (killed from outside, say) had no
  // part in this command: a new one takes it instead of failing the photo.
  if (child_ && child_->waitForEnd(std::chrono::milliseconds(0))) child_.reset();
  if (!child_) {
    const QStringList command = commandLine(exiftool_);
    try {
      child_ = std::make_unique<toolkit::KeptChild>(command);
    } catch (const toolkit::ProcessException& refusal) {
      return ToolFailure{ToolFailureKind::couldNotStart, QString::fromStdString(refusal.what())};
    }
    ToolCommand::printProcessLine(command);
  }
  const QByteArray number = QByteArray::number(++commands_);
  // exiftool prints "{readyN}" on standard output once the command is done,
  // after the command's own messages and the echoed status on standard error.
  const QByteArray ready = "{ready" + number + '}';
  const QByteArray donePrefix = "{done" + number + ' ';
  const QByteArray request =
      argumentLines + "-echo4\n" + donePrefix + "${status}}\n-execute" + number + '\n';

  toolkit::ProcessOutcome outcome;
  // While the command runs, exiftool belongs to the calling thread's group
  // of children.
  toolkit::GroupMembership membership(toolkit::ChildProcessScope::current(), child_->pid());
  bool answered = child_->write(request);
  QByteArray output;
  while (answered) {
    const std::optional<QByteArray> line = child_->readLine(Stream::output);
    if (!line)
      answered = false;
    else if (*line == ready)
      break;
    else
      output += *line + '\n';
  }
  QByteArray error;
  while (answered) {
    const std::optional<QByteArray> line = child_->readLine(Stream::error);
    if (!line) {
      answered = false;
    } else if (line->startsWith(donePrefix) && line->endsWith('}')) {
      bool isNumber = false;
      outcome.exitCode =
          line->mid(donePrefix.size(), line->size() - donePrefix.size() - 1).toInt(&isNumber);
      if (!isNumber) outcome.exitCode = 1;
      break;
    } else {
      error += *line + '\n';
    }
  }
  if (!answered) {
    // exiftool ended in the middle of the command: ended by a stop, or gone
    // by itself. What it wrote on standard error says why.
    child_->closeInput();
    while (const std::optional<QByteArray> line = child_->readLine(Stream::error)) {
      error += *line + '\n';
    }
    const std::optional<int> status = child_->waitForEnd(std::chrono::seconds(2));
    outcome.exitCode = status && *status > 0 ? *status : -1;
    child_.reset();
  }
  outcome.endedOnRequest = membership.leave();
  outcome.standardOutput = QString::fromUtf8(output);
  outcome.standardError = QString::fromUtf8(error);
  return outcome;
}

ToolResult<toolkit::File> ExifSession::copyExif(const toolkit::File& source,
                                                const toolkit::File& target) {
  sequence_.check();
  if (!source.existsSync() || !target.existsSync()) {
    return ToolFailure{ToolFailureKind::inputMissing,
                       QStringLiteral("the photo or its cut-out is no longer there")};
  }
  const QString photo = source.absolutePath();
  const QString result = target.absolutePath();
  const ExifSourceStandIn standIn(photo, result);
  QList<QByteArray> steps;
  for (const QStringList& step : ExifCopySteps::of(standIn.path(), result)) {
    QByteArray lines;
    for (const QString& argument : step) {
      const std::optional<QByteArray> line = argumentLine(argument);
      if (!line) return ExifService::copyExifWith(exiftool_, source, target);
      lines += *line;
    }
    steps.append(lines);
  }

  const ExifBackup backup(result);
  for (const QByteArray& step : steps) {
    const ToolResult<toolkit::ProcessOutcome> outcome = execute(step);
    if (!outcome) return outcome.failure();
    if (outcome.value().exitCode != 0 || outcome.value().endedOnRequest) {
      backup.undo();
      return ToolFailure::of(QStringLiteral("exiftool"), outcome.value());
    }
  }
  if (const std::optional<ToolFailure> refused = backup.drop()) return *refused;
  return target;
}

void ExifSession::end() {
  if (!child_) return;
  // Asks exiftool to finish and gives it up to two seconds; if the request cannot be written there
  // is nothing to wait for.
  if (child_->write("-stay_open\nFalse\n")) child_->waitForEnd(std::chrono::seconds(2));
  child_.reset();
}
