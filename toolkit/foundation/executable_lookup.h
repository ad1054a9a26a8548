#pragma once

#include <QString>
#include <optional>

namespace toolkit {

// Finds an executable by bare name. The directories of `searchPath` (":"
// separated) are searched first, then those of the process's PATH; a directory
// listed twice is searched at its first place only, and empty entries are
// skipped. A candidate qualifies when it is a file (links followed) with any
// execute bit set, for owner, group or others. Returns the absolute, normalised
// path of the first one, or nothing. A name holding "/" is never looked up.
// Reads the environment only; any thread may call it.
std::optional<QString> findExecutable(const QString& name, const QString& searchPath = QString());

// The same, on the process's PATH alone.
std::optional<QString> findExecutableOnProcessPath(const QString& name);

}  // namespace toolkit
