#include "app/tools/services/exif_service.h"

#include "app/core/extensions/file_extension.h"
#include "app/tools/services/exif_link_folder.h"
#include "app/tools/services/exif_source_stand_in.h"
#include "app/tools/tool_command.h"
#include "app/tools/tool_lookup.h"
#include "toolkit/foundation/console.h"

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

bool ExifService::isPresent() {
  return ToolLookup::standardCheck(present, executablePath, QStringLiteral("exiftool"),
                                   QString::fromLatin1(ToolLookup::kStandardSearchPath), kHint);
}

std::optional<toolkit::File> ExifService::doCopy(const toolkit::File& source,
                                                 const toolkit::File& target) {
  lastFailure.reset();
  if (!source.existsSync() || !target.existsSync()) {
    lastFailure = ToolFailure{QStringLiteral("the photo or its cut-out is no longer there"), false};
    return std::nullopt;
  }
  const QString photo = source.absolutePath();
  QStringList command = {executablePath, QStringLiteral("-tagsFromFile"), photo,
                         QStringLiteral("-exif"), target.absolutePath()};
  // The line shows the photo, as for every other photo, whatever exiftool is
  // handed in its place.
  ToolCommand::printProcessLine(command);
  const ExifSourceStandIn standIn(photo, target.absolutePath());
  if (standIn.unprotected()) {
    toolkit::writeLine(
        QStringLiteral("No plainly named stand-in could be made for exiftool; the EXIF copied "
                       "into the result of this photo may come from another file: ") +
        photo);
  }
  command[2] = standIn.path();
  const toolkit::ProcessOutcome outcome = ToolCommand::run(command);
  if (outcome.exitCode != 0) {
    // exiftool writes into "<target>_exiftool_tmp" and renames it at the end;
    // a run that failed or was ended leaves it behind.
    FileExtension::deleteSyncIfExists(
        toolkit::File(target.absolutePath() + QStringLiteral("_exiftool_tmp")));
    lastFailure = ToolFailure::of(QStringLiteral("exiftool"), outcome);
    return std::nullopt;
  }
  FileExtension::deleteSyncIfExists(
      toolkit::File(target.absolutePath() + QStringLiteral("_original")));
  return target;
}

void ExifService::removeStaleLinks() {
  ExifLinkFolder::removeStale(ExifLinkFolder::path(), QString(),
                              ExifLinkFolder::Sweep::endedProcessesAndThisOne);
}
