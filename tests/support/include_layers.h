#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

namespace testsupport {

// One layer of the source tree: the folders ("toolkit/qt/") and files it
// holds, by path from the tree's root, and the layers it rests on. A layer may
// include its own files and those of every layer below it, directly or
// through the layers it rests on; nothing else of the tree.
struct Layer {
  QString name;
  QStringList paths;
  QStringList restsOn;
};

// What reading the tree's includes found.
struct LayerCheck {
  // Each include that reaches a layer its file's layer does not rest on, as
  // "file -> included (layer -> layer)", in path order.
  QStringList reachingUp;
  // Files read per layer name; a layer that read none points at a wrong path.
  QHash<QString, int> filesRead;
};

// Reads every .h and .cpp under the layers' paths in the tree at `root` and
// checks each `#include "..."` that names a file of some layer (the longest
// path that matches decides); other includes (Qt, the standard library,
// generated files) are not the layers' business. Throws std::invalid_argument
// for a layer resting on a name that is not in `layers`. Any thread.
LayerCheck checkLayers(const QString& root, const std::vector<Layer>& layers);

}  // namespace testsupport
