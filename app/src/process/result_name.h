#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

#include "toolkit/foundation/file.h"

// Where a photo's cut-out goes: the folder named after the model beside the
// photo, and in it "<name without its last extension>.png". Photos of one
// folder that share that name ("cat.jpg", "cat.png") would share the result,
// so among the image files of a folder with the same name stem, the one whose
// file name sorts first keeps "cat.png" and each other one gets
// "cat (<its extension>).png" ("cat (png).png"), numbered on ("cat (png 2).png")
// in the rare case that name is taken too. The rule reads the folder, never the
// drop: the same photo gets the same result, whichever photos were dropped
// with it and in which order.
//
// A result, once made, keeps its name: each records the photo it was made
// from (ResultRecord), a photo whose result is there keeps that name, and the
// name of a result that records another photo is never given to this one (it
// takes its next name instead), even when a photo added later would now sort
// first. A result that records no photo (made before results recorded it) is
// replaced only by the one photo of the folder that could have made it; where
// several could have, it is left alone and each gets a name of its own.
namespace ResultName {

// The result name of every image among `imageNames` (the file names of the
// image files of one folder), keyed by file name, by the folder's rule alone.
// Pure; any thread.
QHash<QString, QString> resultNamesOf(QStringList imageNames);

// The results already in a model folder: each file name with the photo's file
// name it records, or nothing when it records none.
using ExistingResults = QHash<QString, std::optional<QString>>;

// The same with the results already in the model folder, each keeping its
// name as above. Pure; any thread.
QHash<QString, QString> resultNamesOf(QStringList imageNames, const ExistingResults& existing);

// The result file of `source` with `model`: lists the photo's folder (a photo
// no longer there still gets its name). Any thread.
toolkit::File resultFileOf(const toolkit::File& source, const QString& model);

}  // namespace ResultName

// The result files of many photos, each folder listed once. Not thread-safe:
// one owner.
class ResultNames {
 public:
  explicit ResultNames(QString model) : model_(std::move(model)) {}
  toolkit::File of(const toolkit::File& source);

 private:
  QString model_;
  QHash<QString, QHash<QString, QString>> namesByFolder_;
};
