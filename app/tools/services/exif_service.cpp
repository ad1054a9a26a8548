#include "app/tools/services/exif_service.h"

#include "app/tools/services/exif_copy_steps.h"
#include "app/tools/services/exif_link_folder.h"
#include "app/tools/services/exif_source_stand_in.h"
#include "app/tools/tool_command.h"
#include "app/tools/tool_lookup.h"

namespace {
#ifdef Q_OS_MACOS
const QString kHint = QStringLiteral(
    "https://exiftool.org\n"
    "Use 'brew install exiftool' to install Exiftool.");
#else
// Debian and Ubuntu package it; no Homebrew there.
const QString kHint = QStringLiteral(
    "https://exiftool.org\n"
    "Use 'sudo apt install libimage-exiftool-perl' to install Exiftool.");
#endif

}  // namespace

ExifService& ExifService::instance() {
  thread_local ExifService service;
  return service;
}

ToolResult<QString> ExifService::lookUp() {
  return ToolLookup::lookUp(present, executablePath, QStringLiteral("exiftool"),
                            QString::fromLatin1(ToolLookup::kStandardSearchPath), kHint);
}

ToolResult<QString> ExifService::find() {
  std::optional<bool> foundPresent;
  QString foundPath;
  return ToolLookup::lookUp(foundPresent, foundPath, QStringLiteral("exiftool"),
                            QString::fromLatin1(ToolLookup::kStandardSearchPath), kHint);
}

bool ExifService::isPresent() {
  return ToolLookup::standardCheck(present, executablePath, QStringLiteral("exiftool"),
                                   QString::fromLatin1(ToolLookup::kStandardSearchPath), kHint);
}

ToolResult<toolkit::File> ExifService::copyExif(const toolkit::File& source,
                                                const toolkit::File& target) {
  return copyExifWith(lookUp(), source, target);
}

ToolResult<toolkit::File> ExifService::copyExifWith(const ToolResult<QString>& tool,
                                                    const toolkit::File& source,
                                                    const toolkit::File& target) {
  if (!source.existsSync() || !target.existsSync()) {
    return ToolFailure{ToolFailureKind::inputMissing,
                       QStringLiteral("the photo or its cut-out is no longer there")};
  }
  if (!tool) return tool.failure();
  const QString photo = source.absolutePath();
  const QString result = target.absolutePath();
  // One exiftool process runs both steps, joined by -execute.
  const auto command = [&](const QString& from) {
    const QList<QStringList> steps = ExifCopySteps::of(from, result);
    return QStringList{tool.value()} + steps[0] + QStringList{QStringLiteral("-execute")} +
           steps[1];
  };
  const ExifBackup backup(result);
  // The line shows the photo, as for every other photo, whatever exiftool is
  // handed in its place.
  ToolCommand::printProcessLine(command(photo));
  const ExifSourceStandIn standIn(photo, result);
  const ToolResult<toolkit::ProcessOutcome> outcome =
      ToolCommand::outcomeOf(command(standIn.path()));
  if (!outcome) return outcome.failure();
  if (outcome.value().exitCode != 0) {
    backup.undo();
    return ToolFailure::of(QStringLiteral("exiftool"), outcome.value());
  }
  if (const std::optional<ToolFailure> refused = backup.drop()) return *refused;
  return target;
}

std::optional<toolkit::File> ExifService::doCopy(const toolkit::File& source,
                                                 const toolkit::File& target) {
  const ToolResult<toolkit::File> copied = copyExif(source, target);
  if (copied) return copied.value();
  // Throws for some kinds of failure and returns for the others, which then end as an empty
  // result.
  copied.failure().raise();
  return std::nullopt;
}

void ExifService::removeStaleLinks() {
  ExifLinkFolder::removeStale(ExifLinkFolder::path(), QString());
}
