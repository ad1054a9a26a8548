#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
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
// name as above: the names `existing` photos get when named one after
// another. Pure; any thread.
QHash<QString, QString> resultNamesOf(QStringList imageNames, const ExistingResults& existing);

// The result file of `source` with `model`: lists the photo's folder and the
// model folder (a photo no longer there still gets its name). Any thread.
toolkit::File resultFileOf(const toolkit::File& source, const QString& model);
}  // namespace ResultName

// The result names of one folder's photos with one model, given one photo at
// a time: each reads only the records of its own possible names, so naming a
// photo costs the same in a folder of ten results as in one of ten thousand.
// A name once given is given to no other photo. Not thread-safe: one owner.
class FolderResultNames {
 public:
  // What a result in the model folder records (ResultRecord::sourceOf).
  using RecordOf = std::function<std::optional<QString>(const QString& resultName)>;

  // `imageNames`: the file names of the folder's image files; `existing`: the
  // file names in the model folder.
  FolderResultNames(QStringList imageNames, QSet<QString> existing, RecordOf recordOf);

  // The result name of the photo named `photo` (one no longer there, or not
  // among the image names, gets its name too); the same on every call.
  QString of(const QString& photo);

 private:
  void name(const QString& photo);
  bool mayTake(const QString& photo, const QString& result);
  const std::optional<QString>& recorded(const QString& result);

  QStringList imageNames_;
  QSet<QString> existing_;
  RecordOf recordOf_;
  QHash<QString, QString> byRule_;
  QHash<QString, int> couldHaveMade_;
  QHash<QString, std::optional<QString>> records_;
  QHash<QString, QString> given_;  // photo -> result
  QSet<QString> taken_;            // results given
};

// The result files of many photos, each folder and its model folder listed
// once. Not thread-safe: one owner.
class ResultNames {
 public:
  explicit ResultNames(QString model) : model_(std::move(model)) {}
  toolkit::File of(const toolkit::File& source);

 private:
  QString model_;
  QHash<QString, FolderResultNames> byFolder_;
};
