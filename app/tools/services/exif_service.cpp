#include "app/tools/services/exif_service.h"

#include <QFile>
#include <QTemporaryDir>

#include "app/core/extensions/file_extension.h"
#include "app/tools/tool_command.h"
#include "app/tools/tool_lookup.h"
#include "toolkit/foundation/file_system_exception.h"

namespace {
const QString kHint = QStringLiteral(
    "https://exiftool.org\n"
    "Use 'brew install exiftool' to install Exiftool.");
// exiftool reads the file name after -tagsFromFile as a pattern: "%d", "%f",
// "%e" and their kin are replaced by parts of the target's path, and there is
// no escape. A photo called "50%off.jpg" would then lend its EXIF block from
// a file that does not exist, or from another photo. Such a source is handed
// over through a link with a plain name in a private temporary folder.
class SourceWithoutPatterns {
 public:
  explicit SourceWithoutPatterns(const QString& absoluteSource) : path_(absoluteSource) {
    if (!absoluteSource.contains(QLatin1Char('%'))) return;
    folder_.emplace();
    // The extension stays: exiftool tells some raw formats apart by it.
    QString extension = FileExtension::getExtension(toolkit::File(absoluteSource));
    extension.remove(QLatin1Char('%'));
    const QString link = folder_->filePath(
        extension.isEmpty() ? QStringLiteral("source") : QStringLiteral("source.") + extension);
    if (!folder_->isValid() || !QFile::link(absoluteSource, link)) {
      throw toolkit::FileSystemException(QStringLiteral("Cannot link the photo for exiftool"),
                                         absoluteSource);
    }
    path_ = link;
  }
  const QString& path() const { return path_; }

 private:
  std::optional<QTemporaryDir> folder_;
  QString path_;
};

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
  const SourceWithoutPatterns safeSource(source.absolutePath());
  const QStringList command = {executablePath, QStringLiteral("-tagsFromFile"),
                               safeSource.path(), QStringLiteral("-exif"),
                               target.absolutePath()};
  ToolCommand::printProcessLine(command);
  if (ToolCommand::run(command).exitCode != 0) return std::nullopt;
  FileExtension::deleteSyncIfExists(toolkit::File(target.absolutePath() + QStringLiteral("_original")));
  return target;
}
