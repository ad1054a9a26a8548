#pragma once

#include <QString>
#include <QStringList>

// Where the background tool keeps the model files it fetches on a model's
// first use. Two layouts, each decided as the tool decides it (a variable
// that is set but empty counts as set where the tool's language reads it so;
// only a leading "~" is a home folder; the tool runs in our working folder,
// so a relative folder is taken from it):
//  - flat (rembg up to 2.0.77): "<folder>/<model>.onnx", the folder
//    $U2NET_HOME, else $XDG_DATA_HOME/.u2net, else ~/.u2net;
//  - per model (rembg 2.0.80 on): "<root>/models/<model>/<model>.onnx", the
//    root $U2NET_HOME (when not empty), else $REMBG_HOME, else
//    $XDG_DATA_HOME/rembg (when not empty), else ~/.rembg; a file in the
//    flat folder is still found and used.
// The installed rembg says which it follows (RembgProbe); until it has, both
// decide.
namespace ModelFiles {

// Where the tool would load a model from, in the order it looks, and how it
// treats a file that is there.
struct Places {
  // The files, absolute or relative to the working folder.
  QStringList files;
  // Whether the tool checks a file that is there and fetches it again when
  // its content is wrong (an empty file, say). Either way, the checksum
  // itself is left to the tool.
  bool checked = true;

  bool operator==(const Places&) const = default;
};

// The flat folder, as an absolute path, as the tool would choose it now. Any
// thread.
QString folder();
// The per-model layout's root, as an absolute path, likewise. Any thread.
QString root();

// By the written rules of both layouts: the per-model file, then the flat
// one; an existing file is checked unless $MODEL_CHECKSUM_DISABLED is set
// (with it, an empty file is used as it is, and fails to load, rather than
// fetched again). Any thread.
Places writtenPlaces(const QString& model);

// True when the tool will not fetch the model: a file is in one of the
// places and, where the tool checks it, holds something. Any thread.
bool isFetched(const Places& places);

// The same for a file "<model>.onnx" in `folder`, checked.
bool isFetched(const QString& model, const QString& folder = ModelFiles::folder());

}  // namespace ModelFiles
