/*
 * Handles paths purely as text, without looking at the file system beyond asking for the working
 * directory.
 */
#include "toolkit/foundation/paths.h"

#include <QDir>

namespace toolkit::paths {

QString absolute(const QString& path) {
  if (path.startsWith(QLatin1Char('/'))) return path;
  QString base = QDir::currentPath();
  if (!base.endsWith(QLatin1Char('/'))) base += QLatin1Char('/');
  return base + path;
}

QString parentOf(const QString& path) {
  // Stopping at one character keeps "/" whole; "/a//" shrinks to "/a", whose slash at 0 gives "/".
  qsizetype end = path.size();
  while (end > 1 && path[end - 1] == QLatin1Char('/')) --end;
  const QString trimmed = path.left(end);
  const qsizetype slash = trimmed.lastIndexOf(QLatin1Char('/'));
  if (slash < 0) return QStringLiteral(".");
  if (slash == 0) return QStringLiteral("/");
  return trimmed.left(slash);
}

}  // namespace toolkit::paths
