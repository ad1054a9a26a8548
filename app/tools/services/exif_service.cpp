#include "app/tools/services/exif_service.h"

#include <QFile>
#include <QImageReader>
#include <QSize>
#include <cstdio>

#include <unistd.h>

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

// The orientation the result gets: the photo's Orientation tag describes how
// the photo's pixels are stored, and the background tool writes its cut-out
// already turned upright, so a copied tag would make viewers turn it a second
// time. The result therefore says 1 (top-left), except where its size shows
// that the tool kept the photo's stored layout (a photo turned by 90 degrees,
// orientations 5 to 8, whose result is not turned), as older versions of the
// tool did: then the photo's tag still holds. exiftool reads the photo's tag
// and stored size itself, in the same run as the copy, for every format it
// knows; a photo without the tag gets none.
QString orientationAssignment(const QString& result) {
  const QSize size = QImageReader(result).size();
  QString rule = QStringLiteral("$_=1");
  if (size.isValid() && size.width() != size.height()) {
    const QChar sameLayout = size.width() > size.height() ? QLatin1Char('>') : QLatin1Char('<');
    rule += QStringLiteral(
                " unless $_>4 and $self->GetValue('ImageWidth')%1"
                "$self->GetValue('ImageHeight')")
                .arg(sameLayout);
  }
  return QStringLiteral("-IFD0:Orientation#<${Orientation#;%1}").arg(rule);
}
}  // namespace

ExifService& ExifService::instance() {
  thread_local ExifService service;
  return service;
}

ToolResult<QString> ExifService::lookUp() {
  return ToolLookup::lookUp(present, executablePath, QStringLiteral("exiftool"),
                            QString::fromLatin1(ToolLookup::kStandardSearchPath), kHint);
}

bool ExifService::isPresent() {
  return ToolLookup::standardCheck(present, executablePath, QStringLiteral("exiftool"),
                                   QString::fromLatin1(ToolLookup::kStandardSearchPath), kHint);
}

ToolResult<toolkit::File> ExifService::copyExif(const toolkit::File& source,
                                                const toolkit::File& target) {
  if (!source.existsSync() || !target.existsSync()) {
    return ToolFailure{ToolFailureKind::inputMissing,
                       QStringLiteral("the photo or its cut-out is no longer there")};
  }
  const ToolResult<QString> tool = lookUp();
  if (!tool) return tool.failure();
  const QString photo = source.absolutePath();
  const QString result = target.absolutePath();
  // One exiftool process, two steps. The EXIF block and the colour profile go
  // over as blocks, as fast as a copy gets and complete; edits in the same
  // step would not reach inside the block, so a second step sets the
  // orientation and removes the photo's thumbnail (IFD1). Copying the tags one
  // by one in a single step costs more than the second step does.
  const QString orientation = orientationAssignment(result);
  const auto command = [&](const QString& from) {
    return QStringList{tool.value(),
                       QStringLiteral("-tagsFromFile"),
                       from,
                       QStringLiteral("-exif"),
                       QStringLiteral("-icc_profile"),
                       result,
                       QStringLiteral("-execute"),
                       QStringLiteral("-tagsFromFile"),
                       from,
                       orientation,
                       QStringLiteral("-IFD1:all="),
                       result};
  };
  // The first step keeps the file as it was in "<result>_original" (the
  // second finds it there and keeps it): the way back when a later step fails
  // or is stopped. One that was there before this copy is not ours.
  const toolkit::File backup(result + QStringLiteral("_original"));
  const bool backupWasThere = backup.existsSync();
  // The line shows the photo, as for every other photo, whatever exiftool is
  // handed in its place.
  ToolCommand::printProcessLine(command(photo));
  const ExifSourceStandIn standIn(photo, result);
  if (standIn.unprotected()) {
    toolkit::writeLine(
        QStringLiteral("No plainly named stand-in could be made for exiftool; the EXIF copied "
                       "into the result of this photo may come from another file: ") +
        photo);
  }
  const ToolResult<toolkit::ProcessOutcome> outcome =
      ToolCommand::outcomeOf(command(standIn.path()));
  if (!outcome) return outcome.failure();
  if (outcome.value().exitCode != 0) {
    // exiftool writes into "<result>_exiftool_tmp" and renames it at the end;
    // a run that failed or was ended leaves it behind. A step that completed
    // is undone from the backup.
    ::unlink(QFile::encodeName(result + QStringLiteral("_exiftool_tmp")).constData());
    if (!backupWasThere && backup.existsSync()) {
      std::rename(QFile::encodeName(backup.path()).constData(),
                  QFile::encodeName(result).constData());
    }
    return ToolFailure::of(QStringLiteral("exiftool"), outcome.value());
  }
  if (!backupWasThere) {
    try {
      FileExtension::deleteSyncIfExists(backup);
    } catch (const toolkit::FileSystemException& refusal) {
      return ToolFailure::refused(refusal);
    }
  }
  return target;
}

std::optional<toolkit::File> ExifService::doCopy(const toolkit::File& source,
                                                 const toolkit::File& target) {
  const ToolResult<toolkit::File> copied = copyExif(source, target);
  if (copied) return copied.value();
  copied.failure().raise();
  return std::nullopt;
}

void ExifService::removeStaleLinks() {
  ExifLinkFolder::removeStale(ExifLinkFolder::path(), QString(),
                              ExifLinkFolder::Sweep::endedProcessesAndThisOne);
}
