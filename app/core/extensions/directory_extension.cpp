/*
 * Appends a child by concatenation alone: "/a/" and "b" give "/a//b".
 */
#include "app/core/extensions/directory_extension.h"

namespace DirectoryExtension {

toolkit::Directory withChild(const toolkit::Directory& directory, const QString& name) {
  return toolkit::Directory(directory.path() + QLatin1Char('/') + name);
}

}  // namespace DirectoryExtension
