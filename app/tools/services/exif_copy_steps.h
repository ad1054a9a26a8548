#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "app/tools/tool_failure.h"

// What copying a photo's EXIF block into its cut-out asks of exiftool, the
// same whether exiftool starts for the copy or is kept running. Any thread.
namespace ExifCopySteps {

// The copy's two steps, each an exiftool command without the program's name.
// The EXIF block and the colour profile go over as blocks, as fast as a copy
// gets and complete; edits in the same step would not reach inside the
// block, so a second step sets the orientation and removes the photo's
// thumbnail (IFD1). Copying the tags one by one in a single step costs more
// than the second step does. `from` is the path exiftool reads the photo by
// (see ExifSourceStandIn); `result` is the cut-out, rewritten in place.
QList<QStringList> of(const QString& from, const QString& result);

}  // namespace ExifCopySteps

// The way back from a copy: exiftool's first step keeps the cut-out as it was
// in "<result>_original" (the second finds it there and keeps it). Made just
// before the copy runs; a backup that was there before is not ours and is
// never touched.
class ExifBackup {
 public:
  explicit ExifBackup(QString result);

  // After a copy that failed or was stopped: removes exiftool's
  // "<result>_exiftool_tmp" and puts the cut-out back from the backup.
  void undo() const;
  // After a copy that succeeded: removes the backup; the failure when the
  // file system refuses.
  std::optional<ToolFailure> drop() const;

 private:
  QString result_;
  QString backup_;
  bool wasThere_ = false;
};
