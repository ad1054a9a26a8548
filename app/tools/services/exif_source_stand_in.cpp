#include "app/tools/services/exif_source_stand_in.h"

#include <QFile>
#include <optional>

#include <unistd.h>

#include "app/core/extensions/file_extension.h"
#include "app/tools/services/exif_link_folder.h"
#include "toolkit/foundation/console.h"
#include "toolkit/foundation/file.h"
#include "toolkit/foundation/paths.h"
#include "toolkit/foundation/system_env.h"

namespace {

// Hidden, so that a user who looks into the result folder during the copy is
// not puzzled, and recognisable, so that a later copy into the same folder
// clears what a run that ended abruptly left there.
const QString kBesideResultPrefix = QStringLiteral(".zr-exif-");

// The photo's extension by the rule used everywhere else, kept only when it
// can end a plain name: "x\y.d/50%off" yields "d/50%off", which cannot.
QString standInExtension(const QString& source) {
  const QString extension = FileExtension::getExtension(toolkit::File(source));
  if (extension.contains(QLatin1Char('/')) || extension.contains(QLatin1Char('%'))) return {};
  return extension;
}

// Copies under a name nobody else uses, so that an interrupted copy leaves only
// a name the stale-link sweep recognises.
bool copyFile(const QString& source, const QString& destination) {
  QFile in(source);
  QFile out(destination);
  if (!in.open(QIODevice::ReadOnly)) return false;
  if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return false;
  constexpr qint64 kChunk = 1 << 20;
  bool written = true;
  while (written && !in.atEnd()) {
    const QByteArray chunk = in.read(kChunk);
    written = !chunk.isEmpty() && out.write(chunk) == chunk.size();
  }
  written = written && out.flush() && in.error() == QFileDevice::NoError;
  out.close();
  if (!written) ::unlink(QFile::encodeName(destination).constData());
  return written;
}

}  // namespace

ExifSourceStandIn::ExifSourceStandIn(const QString& source, const QString& target) : path_(source) {
  if (!source.contains(QLatin1Char('%'))) return;
  const QString extension = standInExtension(source);

  const std::optional<QString> own = ExifLinkFolder::ensure();
  if (own && linkIn(*own, QString(), source, extension)) return;

  std::optional<QString> beside;
  const QString resultFolder = toolkit::paths::parentOf(target);
  if (!resultFolder.contains(QLatin1Char('%'))) {
    beside = resultFolder;
    ExifLinkFolder::removeStale(resultFolder, kBesideResultPrefix);
  }
  if (beside && linkIn(*beside, kBesideResultPrefix, source, extension)) return;
  if (own && copyIn(*own, QString(), source, extension)) return;
  if (beside && copyIn(*beside, kBesideResultPrefix, source, extension)) return;
  unprotected_ = true;
  toolkit::writeLine(
      QStringLiteral("No plainly named stand-in could be made for exiftool; the EXIF copied "
                     "into the result of this photo may come from another file: ") +
      source);
}

ExifSourceStandIn::~ExifSourceStandIn() {
  // A stand-in that cannot be removed is left to the sweep at the next start
  // (own folder) or at the next copy into that folder (beside the result).
  if (!made_.isEmpty()) ::unlink(QFile::encodeName(made_).constData());
  if (lock_ >= 0) ::close(lock_);
}

bool ExifSourceStandIn::linkIn(const QString& folder, const QString& prefix, const QString& source,
                               const QString& extension) {
  const QString link = folder + QLatin1Char('/') + ExifLinkFolder::nextName(prefix, extension);
  if (!toolkit::SystemEnv::current().createSymbolicLink(source, link)) return false;
  made_ = path_ = link;
  lock_ = ExifLinkFolder::hold(link);
  return true;
}

bool ExifSourceStandIn::copyIn(const QString& folder, const QString& prefix, const QString& source,
                               const QString& extension) {
  const QString copy = folder + QLatin1Char('/') + ExifLinkFolder::nextName(prefix, extension);
  if (!copyFile(source, copy)) return false;
  made_ = path_ = copy;
  lock_ = ExifLinkFolder::hold(copy);
  return true;
}
