#pragma once

#include <QString>

namespace toolkit::paths {

// Absolute form of a path without normalising it: a path that starts with "/"
// is returned unchanged, any other is prefixed with the working directory.
QString absolute(const QString& path);

// The parent of a path: trailing separators dropped, then everything before the
// last "/". "/a/b" -> "/a", "/a" -> "/", "a" -> ".", "/" -> "/".
QString parentOf(const QString& path);

}  // namespace toolkit::paths
