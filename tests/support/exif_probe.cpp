/*
 * Builds exiftool command lines and runs each to its end, through the toolkit's runner for text
 * and through QProcess directly for raw bytes.
 */
#include "tests/support/exif_probe.h"

#include <QProcess>
#include <stdexcept>

#include "toolkit/foundation/child_process.h"

namespace testsupport::exif {
namespace {
const QString kExiftool = QStringLiteral("/usr/bin/exiftool");
}

void write(const QString& file, const QMap<QString, QString>& tags) {
  QStringList command = {kExiftool, QStringLiteral("-q"), QStringLiteral("-overwrite_original")};
  for (auto it = tags.begin(); it != tags.end(); ++it) {
    // Both places are filled in one call, so a value that itself contains "%1" is left as it is.
    // "Make" and "Canon" give "-Make=Canon".
    command << QStringLiteral("-%1=%2").arg(it.key(), it.value());
  }
  command << file;
  const auto outcome = toolkit::runProcessSync(command);
  if (outcome.exitCode != 0) {
    throw std::runtime_error("exiftool could not write tags: " +
                             outcome.standardError.toStdString());
  }
}

QMap<QString, QString> read(const QString& file, const QStringList& tags) {
  QMap<QString, QString> values;
  for (const QString& tag : tags) {
    // One run for each tag, so the empty output of an absent tag can't shift the other values.
    const auto outcome =
        toolkit::runProcessSync({kExiftool, QStringLiteral("-s3"), QLatin1Char('-') + tag, file});
    values[tag] = outcome.standardOutput.trimmed();
  }
  return values;
}

QByteArray readBinary(const QString& file, const QString& tag) {
  // Read as bytes: the runner's text output would replace what is not UTF-8.
  QProcess exiftool;
  exiftool.start(kExiftool, {QStringLiteral("-b"), QLatin1Char('-') + tag, file});
  // Waits without a time limit; false here also covers a program that did not start.
  if (!exiftool.waitForFinished(-1) || exiftool.exitCode() != 0) {
    throw std::runtime_error("exiftool could not read " + tag.toStdString());
  }
  return exiftool.readAllStandardOutput();
}

}  // namespace testsupport::exif
