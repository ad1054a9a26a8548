#pragma once

#include <QString>

// exiftool reads the file name after -tagsFromFile as a pattern: "%d", "%f",
// "%e" and their kin are replaced by parts of the target's path, and there is
// no escape. A photo called "50%off.jpg" would then lend the EXIF block of a
// file that does not exist, or of another photo, while the tool reports
// success. This hands exiftool a plainly named stand-in for such a photo,
// tried in this order:
//   1. a link in the program's own folder (ExifLinkFolder);
//   2. a hidden link beside the result, when that folder's path holds no "%";
//   3. a copy of the photo, in the first of those two folders that takes it;
//   4. nothing: the photo's own path, and one console line that names the
//      photo and says its EXIF may come from another file.
// The stand-in keeps the photo's extension (exiftool tells some raw formats
// apart by it) and is removed when the object goes, on every path. A photo
// without "%" in its path is handed over as it is. Never throws; blocks while
// a copy is written. Lives on one thread.
class ExifSourceStandIn {
 public:
  // `source` and `target` are absolute paths; `target` is the file that
  // receives the EXIF block.
  ExifSourceStandIn(const QString& source, const QString& target);
  ~ExifSourceStandIn();
  ExifSourceStandIn(const ExifSourceStandIn&) = delete;
  ExifSourceStandIn& operator=(const ExifSourceStandIn&) = delete;

  // The path to give exiftool.
  const QString& path() const { return path_; }

  // True when the photo needed a stand-in and none could be made, so that
  // exiftool may read "%" codes in path().
  bool unprotected() const { return unprotected_; }

 private:
  bool linkIn(const QString& folder, const QString& prefix, const QString& source,
              const QString& extension);
  bool copyIn(const QString& folder, const QString& prefix, const QString& source,
              const QString& extension);

  QString path_;
  // The file this object made and removes; empty when it made none.
  QString made_;
  // Its lock (ExifLinkFolder::hold), which tells other copies it is in use.
  int lock_ = -1;
  bool unprotected_ = false;
};
