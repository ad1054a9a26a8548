#pragma once

#include <QString>

#include "toolkit/foundation/directory.h"

// Operations on directory references. Pure path arithmetic; any thread.
namespace DirectoryExtension {

// The directory's path, "/" and `name`. Doubled slashes stay as they are and
// the file system is not consulted.
toolkit::Directory withChild(const toolkit::Directory& directory, const QString& name);

}  // namespace DirectoryExtension
