#include "app/tools/services/exif_service.h"

#include <QImageReader>
#include <QSize>

#include "app/core/extensions/file_extension.h"
#include "app/tools/services/exif_link_folder.h"
#include "app/tools/services/exif_source_stand_in.h"
#include "app/tools/tool_command.h"
#include "app/tools/tool_lookup.h"
#include "toolkit/foundation/console.h"

namespace {
const QString kHint = QStringLiteral(
    "https://exiftool.org\n"
    "Use 'brew install exiftool' to install Exiftool.");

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

bool ExifService::isPresent() {
  return ToolLookup::standardCheck(present, executablePath, QStringLiteral("exiftool"),
                                   QString::fromLatin1(ToolLookup::kStandardSearchPath), kHint);
}

std::optional<toolkit::File> ExifService::doCopy(const toolkit::File& source,
                                                 const toolkit::File& target) {
  if (!source.existsSync() || !target.existsSync()) return std::nullopt;
  const QString photo = source.absolutePath();
  // One run: the EXIF tags one by one (so that the photo's thumbnail in IFD1
  // stays behind and the orientation can be set), the colour profile unchanged,
  // then the orientation of the result's own pixels.
  QStringList command = {executablePath,
                         QStringLiteral("-tagsFromFile"),
                         photo,
                         QStringLiteral("-exif:all"),
                         QStringLiteral("--IFD1:all"),
                         QStringLiteral("-icc_profile"),
                         orientationAssignment(target.absolutePath()),
                         target.absolutePath()};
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
  if (ToolCommand::run(command).exitCode != 0) return std::nullopt;
  FileExtension::deleteSyncIfExists(
      toolkit::File(target.absolutePath() + QStringLiteral("_original")));
  return target;
}

void ExifService::removeStaleLinks() {
  ExifLinkFolder::removeStale(ExifLinkFolder::path(), QString(),
                              ExifLinkFolder::Sweep::endedProcessesAndThisOne);
}
