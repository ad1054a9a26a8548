#pragma once

#include <QList>
#include <QStringList>

#include "toolkit/foundation/file.h"

// The photos of the paths given on a command line, dropped or chosen. A file is taken when its type
// is an image type (the drop zone's rule, by extension); a folder is walked with everything below
// it, in name order, leaving out the folders named after a model (where an earlier run put its
// results) and folder links (which could lead in circles). A photo named or found more than once is
// taken once.
struct CollectedPhotos {
  QList<toolkit::File> photos;
  // Given paths that are neither a file nor a folder.
  QStringList missing;
};

CollectedPhotos collectPhotos(const QStringList& paths);
