#pragma once

#include <QString>

// Where the background tool keeps the model files it fetches on a model's
// first use: $U2NET_HOME, else $XDG_DATA_HOME/.u2net, else ~/.u2net, each
// model as "<model>.onnx".
namespace ModelFiles {

// The folder, as the tool would choose it now. Any thread.
QString folder();

// True when `model`'s file is in `folder` (the tool will not fetch it). Any thread.
bool isFetched(const QString& model, const QString& folder = ModelFiles::folder());

}  // namespace ModelFiles
