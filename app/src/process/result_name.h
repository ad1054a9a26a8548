#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include "toolkit/foundation/file.h"

// Where a photo's cut-out goes: the folder named after the model beside the
// photo, and in it "<name without its last extension>.png". Photos of one
// folder that share that name ("cat.jpg", "cat.png") would share the result,
// so among the image files of a folder with the same name stem, the one whose
// file name sorts first keeps "cat.png" and each other one gets
// "cat (<its extension>).png" ("cat (png).png"), numbered on ("cat (png 2).png")
// in the rare case that name is taken too. The rule reads the folder, never the
// drop: the same photo always gets the same result, whichever photos were
// dropped with it and in which order.
namespace ResultName {

// The result name of every image among `imageNames` (the file names of the
// image files of one folder), keyed by file name. Pure; any thread.
QHash<QString, QString> resultNamesOf(QStringList imageNames);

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
