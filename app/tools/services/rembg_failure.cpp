#include "app/tools/services/rembg_failure.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

// Since 2.0.60 the "cli" extra alone installs no onnxruntime: from 2.0.71 the
// tool says so on standard output and exits, before that its import fails.
// Either way every photo would fail with a puzzling line. The "cpu" extra
// alone brings no command line: `rembg` says so on standard output. The same
// command mends both.
#ifdef Q_OS_MACOS
const QString kMend = QStringLiteral("pip install \"rembg[cpu,cli]\"");
#else
const QString kMend = QStringLiteral("pipx install --force \"rembg[cpu,cli]\"");
#endif

// The exception's type at the start of a traceback's last line
// ("PIL.UnidentifiedImageError: …"); empty when the line starts otherwise.
QString typeOf(const QString& lastLine) {
  static const QRegularExpression type(QStringLiteral("^([A-Za-z_][\\w.]*)(:|$)"));
  const QRegularExpressionMatch match = type.match(lastLine);
  return match.hasMatch() ? match.captured(1) : QString();
}

bool unreadableImage(const QString& type, const QString& line) {
  return type.endsWith(QLatin1String("UnidentifiedImageError")) ||
         line.contains(QLatin1String("cannot identify image file"));
}

// pooch fetches a model's file through requests: every failure of the fetch
// (no network, an HTTP error, a timeout) is one of theirs.
bool modelNotFetched(const QString& type, const QString& line) {
  return type.startsWith(QLatin1String("requests.")) ||
         type.startsWith(QLatin1String("urllib3.")) ||
         line.contains(QLatin1String("Failed to download"));
}

// Python's MemoryError and numpy's subclass of it; onnxruntime's allocator
// fails with a runtime error of its own words.
bool outOfMemory(const QString& type, const QString& line) {
  return type.endsWith(QLatin1String("MemoryError")) || line.contains(QLatin1String("bad_alloc")) ||
         line.contains(QLatin1String("Failed to allocate memory"));
}

QString lastLineOf(const QString& text) {
  const QStringList lines = text.split(QLatin1Char('\n'));
  for (auto line = lines.crbegin(); line != lines.crend(); ++line) {
    const QString trimmed = line->trimmed();
    if (!trimmed.isEmpty()) return trimmed;
  }
  return {};
}

}  // namespace

namespace RembgFailure {

bool lacksOnnxruntime(const QString& printed) {
  return printed.contains(QLatin1String("No onnxruntime backend found")) ||
         printed.contains(QLatin1String("No module named 'onnxruntime'"));
}

bool lacksCommandLine(const QString& printed) {
  return printed.contains(QLatin1String("The CLI dependencies are not installed"));
}

QString commandLineMissing() {
  return QStringLiteral("rembg cannot run: its command line is not installed (install it with: ") +
         kMend + QLatin1Char(')');
}

QString onnxruntimeMissing() {
  return QStringLiteral("rembg cannot run: onnxruntime is not installed (install it with: ") +
         kMend + QLatin1Char(')');
}

QString importReason(const Raw& raw) {
  if (lacksOnnxruntime(raw.printed) || lacksOnnxruntime(raw.lastLine)) return onnxruntimeMissing();
  return QStringLiteral("rembg cannot be imported: ") + raw.lastLine;
}

namespace {

// `failed` begins the reason of a failure without plain words; `silent` is
// the reason when rembg wrote no line.
QString reasonWith(const Raw& raw, const QString& model, const QString& failed,
                   const QString& silent) {
  const QString line = raw.lastLine.simplified();
  if (lacksOnnxruntime(raw.printed) || lacksOnnxruntime(line)) return onnxruntimeMissing();
  if (lacksCommandLine(raw.printed)) return commandLineMissing();
  const QString type = typeOf(line);
  const auto plain = [&](const QString& words) {
    return line.isEmpty() ? words : words + QStringLiteral(" (") + line + QLatin1Char(')');
  };
  if (unreadableImage(type, line))
    return plain(QStringLiteral("rembg cannot read this file as an image"));
  if (modelNotFetched(type, line)) {
    return plain(QStringLiteral("rembg cannot download the model ") + model);
  }
  if (outOfMemory(type, line)) return plain(QStringLiteral("rembg ran out of memory"));
  return line.isEmpty() ? silent : failed + QStringLiteral(": ") + line;
}

}  // namespace

QString reasonOf(const Raw& raw, const QString& model, const QString& otherwise) {
  return reasonWith(raw, model, QStringLiteral("rembg failed"), otherwise);
}

QString reasonOf(const toolkit::ProcessOutcome& outcome, const QString& model) {
  const bool crashed = outcome.exitCode < 0;
  const Raw raw{.lastLine = lastLineOf(outcome.standardError),
                .printed = outcome.standardOutput + QLatin1Char('\n') + outcome.standardError};
  return reasonWith(
      raw, model, crashed ? QStringLiteral("rembg crashed") : QStringLiteral("rembg failed"),
      crashed ? QStringLiteral("rembg crashed")
              : QStringLiteral("rembg exited with ") + QString::number(outcome.exitCode));
}

}  // namespace RembgFailure
