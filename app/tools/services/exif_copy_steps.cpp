#include "app/tools/services/exif_copy_steps.h"

#include <QFile>
#include <QImageReader>
#include <QSize>
#include <cstdio>
#include <utility>

#include <unistd.h>

#include "app/core/extensions/file_extension.h"
#include "toolkit/foundation/file.h"

namespace {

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

QList<QStringList> ExifCopySteps::of(const QString& from, const QString& result) {
  // -fast: exiftool does not check the CRC of every chunk of the cut-out it
  // rewrites (most of a step's time on a large PNG), nor look past the
  // photo's image data for a trailer, which holds no EXIF block.
  const QString fast = QStringLiteral("-fast");
  return {
      {fast, QStringLiteral("-tagsFromFile"), from, QStringLiteral("-exif"),
       QStringLiteral("-icc_profile"), result},
      {fast, QStringLiteral("-tagsFromFile"), from, orientationAssignment(result),
       QStringLiteral("-IFD1:all="), result},
  };
}

ExifBackup::ExifBackup(QString result)
    : result_(std::move(result)),
      backup_(result_ + QStringLiteral("_original")),
      wasThere_(toolkit::File(backup_).existsSync()) {}

void ExifBackup::undo() const {
  // exiftool writes into "<result>_exiftool_tmp" and renames it at the end;
  // a run that failed or was ended leaves it behind.
  ::unlink(QFile::encodeName(result_ + QStringLiteral("_exiftool_tmp")).constData());
  if (!wasThere_ && toolkit::File(backup_).existsSync()) {
    std::rename(QFile::encodeName(backup_).constData(), QFile::encodeName(result_).constData());
  }
}

std::optional<ToolFailure> ExifBackup::drop() const {
  if (wasThere_) return std::nullopt;
  try {
    FileExtension::deleteSyncIfExists(toolkit::File(backup_));
  } catch (const toolkit::FileSystemException& refusal) {
    return ToolFailure::refused(refusal);
  }
  return std::nullopt;
}
