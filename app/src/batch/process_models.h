#pragma once

#include <QString>
#include <utility>
#include <vector>

// The segmentation models, in the order the chooser lists them: name (passed
// to the background tool, and the name of the folder its results go to) and
// description (shown only). Any thread.
const std::vector<std::pair<QString, QString>>& processModels();

// True when `name` is one of the models' names (case matters, as for folders).
bool isProcessModel(const QString& name);
