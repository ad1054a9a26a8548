/*
 * Works on the text of a file's path to find its name and extension and to build related paths;
 * only the deletion touches the disk. Changing an extension combines the name lookup with
 * withParent.
 */
#include "app/core/extensions/file_extension.h"

#include "app/core/extensions/string_extension.h"
#include "toolkit/foundation/paths.h"

namespace FileExtension {

QString getPathSeparator(const toolkit::File& file) {
  return file.path().contains(QLatin1Char('\\')) ? QStringLiteral("\\") : QStringLiteral("/");
}

QString getName(const toolkit::File& file) {
  const QString& path = file.path();
  // A path holding both kinds of slash is split at backslashes only: "a/b\c.png" gives "c.png",
  // but "a\b/c.png" gives "b/c.png".
  const qsizetype at = path.lastIndexOf(getPathSeparator(file));
  return at < 0 ? path : path.mid(at + 1);
}

QString getExtension(const toolkit::File& file) {
  const QString name = getName(file);
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  // "a.tar.gz" gives "gz", ".profile" gives "profile" and "a." gives an empty text.
  return dot < 0 ? QString() : name.mid(dot + 1);
}

toolkit::File withParent(const toolkit::File& file, const toolkit::Directory& directory) {
  QString joined = directory.path() + QLatin1Char('/') + file.path();
  // One pass only: "/x/" with "/y" joins to "/x///y" and ends as "/x//y".
  joined.replace(QStringLiteral("//"), QStringLiteral("/"));
  return toolkit::File(joined);
}

toolkit::File changeExtension(const toolkit::File& file, const QString& extension) {
  QString name = getName(file);
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  if (dot >= 0) name = StringExtension::getRange(name, 0, dot);
  name += extension.startsWith(QLatin1Char('.')) ? extension : QLatin1Char('.') + extension;
  return withParent(toolkit::File(name), toolkit::Directory(toolkit::paths::parentOf(file.path())));
}

bool deleteSyncIfExists(const toolkit::File& file) {
  if (!file.existsSync()) return false;
  file.deleteSync();
  return true;
}

}  // namespace FileExtension
