#pragma once

#include <QString>
#include <optional>

#include "app/tools/tool_failure.h"
#include "toolkit/foundation/directory.h"
#include "toolkit/foundation/file.h"

class RunPhotos;

// One job's work file in its model folder (WorkName), with the files exiftool
// and ResultRecord make beside it. The folder is opened once, never through a
// link, and everything the job does to its files there goes through that
// descriptor, so a link swapped in for the folder during the job changes
// nothing of where the result lands. The work file is locked (flock) for as
// long as the job holds it: that is how other programs, whatever their PID
// namespace, see that it is in flight (WorkName::removeLeftBehind). When the
// object goes, unless the work file was put in place, all of them are removed,
// and a model folder the job made goes too when nothing else is in it. One
// owner, one thread.
class WorkFile {
 public:
  explicit WorkFile(toolkit::Directory folder);
  ~WorkFile();
  WorkFile(const WorkFile&) = delete;
  WorkFile& operator=(const WorkFile&) = delete;

  const QString& name() const { return name_; }
  const toolkit::File& file() const { return file_; }

  // Makes the model folder when it is not there, opens it (refusing a link)
  // and creates the work file in it, empty and locked. From then on the folder
  // holds something, so a run of another program that removes the empty model
  // folders it made leaves this one alone; should such a run remove it between
  // the two steps, both are done again. What refused, when that fails. Where
  // the photo's own folder is gone nothing is made: the tool's step tells that
  // the photo is not there.
  std::optional<ToolFailure> claim();

  // Whether the folder's path still leads to the folder claimed: the tools
  // write by path. What is wrong when it does not.
  std::optional<ToolFailure> stillReached() const;

  // Locks the work file again after a step that replaced it by a new file
  // (exiftool and ResultRecord write a copy and rename it over the old one).
  void holdLock();

  // True when a file of `result`'s name is in the folder (an earlier result).
  bool holdsResult(const toolkit::File& result) const;

  // Replaces `result` (a file of the folder) in one step: a reader sees the
  // old file or the new one, never a mix. Refuses, leaving everything as it
  // was, when the file of that name is `source` or one of `photos` (which may
  // be null). The reason when that fails; empty when it worked.
  QString putInPlace(const toolkit::File& result, const toolkit::File& source,
                     const RunPhotos* photos);

 private:
  ToolFailure linkRefused() const;

  toolkit::Directory folder_;
  QString name_;
  toolkit::File file_;
  int folderFd_ = -1;
  int workFd_ = -1;
  bool madeFolder_ = false;
  bool inPlace_ = false;
};
