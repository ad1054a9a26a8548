#pragma once

#include <QString>
#include <optional>

// The hidden work file a photo's job writes beside its result before putting
// it in place: ".zr-<process id>-<n>.png", n counting this process's work
// files from 1. Short whatever the photo is called, so that a photo whose
// result name fits the file system has a work file that fits too, with room
// for the names added to it while it is written ("_exiftool_tmp" and
// "_original" by exiftool, "_record" by ResultRecord). The process id tells a later run whether the
// program that made the file still runs. Any thread.
namespace WorkName {

// A work name no other call of this process gives.
QString next();

// The process id a work name carries: for a work name, and for the files
// made beside it ("<work name>_exiftool_tmp", "<work name>_original",
// "<work name>_record"); nothing for any other name.
std::optional<qint64> pidOf(const QString& fileName);

// Removes from `folder` the work files (and exiftool's files beside them) of
// programs that no longer run: a program killed outright (SIGKILL, a power
// cut) could not remove its own. Those of running programs, this one among
// them, stay. Returns how many went; a folder that is not there has none.
int removeLeftBehind(const QString& folder);

}  // namespace WorkName
