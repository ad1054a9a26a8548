#pragma once

#include <QString>
#include <optional>

// The program's own folder for the plainly named stand-ins through which a
// photo whose path holds "%" reaches exiftool:
// <per-user runtime folder>/<program folder>/exif-links. A stand-in is named
// "<prefix><process id>-<random>[.<extension>]", and the copy that made it
// holds a lock on it (hold) for as long as it runs: so a later start, or
// another copy of the program in any PID namespace, tells which stand-ins no
// running copy owns any more, as with the work files beside results
// (WorkName). Any thread may call these; none of them throws.
namespace ExifLinkFolder {

// The folder's path; nothing is touched. Empty when the system knows no
// per-user location.
QString path();

// Makes the folder on first use (mode 0700, missing parents too) and returns
// its path when it is fit for stand-ins: a real folder (not a link) owned by
// the user and closed to others (tightened to 0700 when it is not), with no
// "%" anywhere in its path. Returns nothing otherwise.
std::optional<QString> ensure();

// A fresh stand-in name: `prefix`, this process's id, "-", eight random hex
// digits, then "." and `extension` unless it is empty.
QString nextName(const QString& prefix, const QString& extension);

// Locks the stand-in at `path` (for a link, the file it leads to) as its
// copy's own; the descriptor to close when the copy is over, or -1 when it
// cannot be opened.
int hold(const QString& path);

// Removes from `folder` the stand-ins with this `prefix` that no running copy
// holds and that are older than a minute (a day where the file system gives
// no locks); a link that leads nowhere is held by nobody. A link is removed,
// never what it points to; names of another form stay. A missing folder is
// left missing.
void removeStale(const QString& folder, const QString& prefix);

}  // namespace ExifLinkFolder
