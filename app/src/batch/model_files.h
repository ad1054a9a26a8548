#pragma once

#include <QString>

// Where the background tool keeps the model files it fetches on a model's
// first use, each model as "<model>.onnx", and decided as the tool decides it:
// $U2NET_HOME, else $XDG_DATA_HOME/.u2net, else ~/.u2net. A variable that is
// set but empty counts as set (an empty $U2NET_HOME is the tool's working
// folder, an empty $XDG_DATA_HOME makes it ".u2net" there); only a leading "~"
// is a home folder. The tool runs in our working folder, so a relative folder
// is taken from it.
namespace ModelFiles {

// The folder, as an absolute path, as the tool would choose it now. Any
// thread.
QString folder();

// True when `model`'s file is in `folder` and holds something. The tool checks
// the file's checksum and fetches it again when that fails, so an empty file
// is not fetched; the checksum itself is left to the tool. Any thread.
bool isFetched(const QString& model, const QString& folder = ModelFiles::folder());

}  // namespace ModelFiles
