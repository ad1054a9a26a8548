#pragma once

#include <QList>
#include <QStringList>
#include <atomic>

#include "app/src/batch/left_out.h"
#include "toolkit/foundation/file.h"

// Which of the paths given on a command line, dropped or chosen are photos: one rule for the
// window and the command line. A file is a photo when its name is an image's (ImageFilter, by
// extension) and it is a regular file (links followed); a folder contributes everything below it,
// in name order, leaving out the folders named after a model (where an earlier run put its
// results) and folder links (which could lead in circles). A photo named or found more than once is
// taken once, where it first appears.
//
// What is left out, and whether it is told: in a walked folder, files whose names are not photos'
// are passed over without a word (a folder holds other files); a sub-folder that cannot be read and
// a photo-named entry that is not a regular file are told (LeftOut). A given path that is not a
// photo, and a given folder that holds none, are told too.

// The paths whose names are photos' names, taken as they are (made absolute, each once), and the
// rest, which may be folders. Looks at names only, never at the disk. Any thread.
struct PathsByName {
  QList<toolkit::File> photos;
  QStringList others;
};
PathsByName sortByName(const QStringList& paths);

// How collectPhotos treats a path whose name is a photo's.
enum class NamedPhotos {
  // Looked at: a missing one is reported as missing (the command line, which refuses such a run).
  lookedAt,
  // Taken without a look-up: a photo that went missing is reported by its run (the window, which
  // must not ask the disk about thousands of dropped photos on its main thread).
  takenByName,
};

struct CollectedPhotos {
  QList<toolkit::File> photos;
  // Given paths that are neither a file nor a folder.
  QStringList missing;
  // What the rule left out and tells, in the order met.
  QList<LeftOut> leftOut;
};

// The photos of `paths` by the rule above. Reads the file system (folders are walked); any thread,
// meant for a worker when a folder may be among the paths. Once `stop` (may be null) is set, the
// walk ends early with what it found so far.
CollectedPhotos collectPhotos(const QStringList& paths, NamedPhotos named = NamedPhotos::lookedAt,
                              const std::atomic<bool>* stop = nullptr);
