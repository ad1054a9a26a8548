#pragma once

#include <QSet>
#include <QString>

// The model folders a run made: those that were not there when a photo bound
// for them started. Not thread-safe: one owner.
class NewFolders {
 public:
  // Notes the folder of `resultPath` when it is not there yet.
  void noteBefore(const QString& resultPath);
  // Removes those that hold nothing (a folder with anything in it stays).
  void removeEmpty() const;

 private:
  QSet<QString> made_;
};
