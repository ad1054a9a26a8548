#pragma once

#include <QString>

#include "toolkit/foundation/directory.h"
#include "toolkit/foundation/file.h"

// Operations on file references. All but deleteSyncIfExists are path
// arithmetic only. Any thread may call them.
namespace FileExtension {

// A backslash when the path holds one, otherwise "/".
QString getPathSeparator(const toolkit::File& file);

// The last piece of the path split at the separator: "" when the path ends with
// it, the whole path when it holds none.
QString getName(const toolkit::File& file);

// The part of the name after its last ".", case unchanged; "" without a dot.
QString getExtension(const toolkit::File& file);

// The directory's path, "/", then the file's whole path; every "//" (from the
// left, without overlap) then becomes "/".
toolkit::File withParent(const toolkit::File& file, const toolkit::Directory& directory);

// A file in the same parent folder whose name has its last extension replaced
// by `extension` (with or without a leading dot); a name without a dot gets it
// appended.
toolkit::File changeExtension(const toolkit::File& file, const QString& extension);

// Deletes the file when one exists and returns true; returns false otherwise.
// Throws toolkit::FileSystemException when an existing file cannot be deleted.
bool deleteSyncIfExists(const toolkit::File& file);

}  // namespace FileExtension
