/*
 * Decides whether at least one of two image tools can be used, keeping the answer and the paths in
 * variables the caller owns. run() looks both tools up, drops a `mutool` that isRecentEnough()
 * finds too old, and raises the install hint only when no path is left.
 */
#include "app/tools/services/thumbnail_check.h"

#include "app/core/extensions/string_extension.h"
#include "app/tools/exceptions/local_service_not_present_exception.h"
#include "app/tools/tool_command.h"
#include "app/tools/tool_lookup.h"
#include "toolkit/foundation/file.h"
#include "toolkit/foundation/semantic_version.h"

namespace ThumbnailCheck {

const QString kHint = QStringLiteral(
    "Use 'brew install mupdf-tools ffmpeg imagemagick' to install MuPDF, ffmpeg and ImageMagick.");

namespace {

QString lookUp(const QString& name) {
  return ToolLookup::find(name, QString::fromLatin1(ToolLookup::kStandardSearchPath),
                          ToolLookup::Order::processPathFirst)
      .value_or(QString());
}

// False only when `mutool` names a version and that version is too old.
bool isRecentEnough(const QString& mutoolPath) {
  const toolkit::ProcessOutcome outcome =
      ToolCommand::run({mutoolPath, QStringLiteral("draw"), QStringLiteral("-v")});
  // Both streams are joined, so it does not matter which one carries the version. Line breaks
  // become blanks so that " version " also matches where the word starts or ends a line.
  QString output = outcome.standardOutput + outcome.standardError;
  output.replace(QLatin1Char('\n'), QLatin1Char(' '));

  const QString marker = QStringLiteral(" version ");
  if (!output.contains(marker)) return true;
  const auto version =
      toolkit::SemanticVersion::parse(StringExtension::afterFirst(output, marker).trimmed());
  // Negating "older than" lets the minimum itself pass: 1.23.9 gives false, 1.24.0 gives true.
  return !(version < toolkit::SemanticVersion::parse(QString::fromLatin1(kMinimumMutoolVersion)));
}

}  // namespace

bool run(std::optional<bool>& present, QString& mutoolPath, QString& convertPath) {
  if (present) return *present;
  mutoolPath = lookUp(QStringLiteral("mutool"));
  convertPath = lookUp(QStringLiteral("convert"));
  // Cleared before the test below, so an outdated `mutool` without `convert` raises the hint,
  // while with `convert` the check goes on with that tool.
  if (!mutoolPath.isEmpty() && !isRecentEnough(mutoolPath)) mutoolPath.clear();
  if (mutoolPath.isEmpty() && convertPath.isEmpty()) throw LocalServiceNotPresentException(kHint);
  present = toolkit::File(mutoolPath).existsSync() || toolkit::File(convertPath).existsSync();
  return *present;
}

}  // namespace ThumbnailCheck
