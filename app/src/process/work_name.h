#pragma once

#include <QString>
#include <optional>

// The hidden work file a photo's job writes beside its result before putting
// it in place: ".zr-<process id>-<random>.png", the random part eight hex
// digits. Short whatever the photo is called, so that a photo whose result
// name fits the file system has a work file that fits too, with room for the
// names added to it while it is written ("_exiftool_tmp" and "_original" by
// exiftool, "_record" by ResultRecord).
//
// Whether the program that made a work file still runs is told by a lock, not
// by the process id: the job holds an flock(2) on its work file for as long
// as its photo is in flight, and every program on that file system sees it,
// whatever its PID namespace or machine (a process id in another namespace
// means nothing here, and may even be this program's own). Any thread.
namespace WorkName {

// A work name, drawn afresh on each call; the job draws again when a file of
// that name exists already.
QString next();

// The process id a work name carries: for a work name (also the older
// ".zr-<process id>-<n>.png"), and for the files made beside it
// ("<work name>_exiftool_tmp", "<work name>_original", "<work name>_record");
// nothing for any other name.
std::optional<qint64> pidOf(const QString& fileName);

// Removes from `folder` the work files (and the files beside them) that no
// running program holds: a program killed outright (SIGKILL, a power cut)
// could not remove its own. A work file goes only when its lock can be taken
// and it is older than a minute (so one made a moment ago and not locked yet
// stays); where the file system gives no locks, only when it is older than a
// day. A file beside a work file that is gone follows the same rule, judged by
// its own lock. A folder that is a link is not looked into. Returns how many
// files went; a folder that is not there has none.
int removeLeftBehind(const QString& folder);

}  // namespace WorkName
