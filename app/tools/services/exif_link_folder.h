#pragma once

#include <QString>
#include <optional>

// The program's own folder for the plainly named stand-ins through which a
// photo whose path holds "%" reaches exiftool:
// <per-user runtime folder>/<program folder>/exif-links. A stand-in is named
// "<prefix><process id>-<counter>[.<extension>]", so that a later start can
// tell which stand-ins no running copy of the program owns any more. Any
// thread may call these; none of them throws.
namespace ExifLinkFolder {

// Whether a sweep also takes this process's own stand-ins (only right at
// start, before any copy runs) or only those of processes that have ended.
enum class Sweep { endedProcesses, endedProcessesAndThisOne };

// The folder's path; nothing is touched. Empty when the system knows no
// per-user location.
QString path();

// Makes the folder on first use (mode 0700, missing parents too) and returns
// its path when it is fit for stand-ins: a real folder (not a link) owned by
// the user and closed to others (tightened to 0700 when it is not), with no
// "%" anywhere in its path. Returns nothing otherwise.
std::optional<QString> ensure();

// A fresh stand-in name: `prefix`, this process's id, "-", the next value of a
// counter shared by all threads, then "." and `extension` unless it is empty.
QString nextName(const QString& prefix, const QString& extension);

// Removes from `folder` the stand-ins with this `prefix` whose process the
// `sweep` rule takes. A link is removed, never what it points to; names of
// another form stay. A missing folder is left missing.
void removeStale(const QString& folder, const QString& prefix, Sweep sweep);

}  // namespace ExifLinkFolder
