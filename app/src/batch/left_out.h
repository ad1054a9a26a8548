#pragma once

#include <QList>
#include <QString>

// A path that the one rule of which paths are photos leaves out, and why. The
// window and the command line tell every one of them. Any thread.
struct LeftOut {
  enum class Why {
    // A path given by name or dropped whose name is not a photo's.
    notAPhoto,
    // A photo-named path that leads to something else (a device, a FIFO, a
    // broken link).
    notARegularFile,
    // A folder that cannot be listed (no permission, another user's).
    cannotBeRead,
    // A given folder below which no photo was found.
    holdsNoPhotos,
    // A dropped or chosen path that is not there (the command line refuses
    // such a run instead).
    notThere,
    // A dropped address that names no file here (https:, data:, another
    // machine's file:).
    notOnThisComputer,
  };

  QString path;
  Why why = Why::notAPhoto;
  bool isFolder = false;

  // "<path> is not a photo", "<path>/ cannot be read", ...: `shown` as the
  // path is written (a folder's gets a "/").
  QString describedAs(const QString& shown) const;
  // With the whole path (the command line).
  QString text() const { return describedAs(path); }
  // With the file or folder name alone (the window); an address stays whole.
  QString shortText() const;
};

// "2 items were left out: notes.txt is not a photo, locked/ cannot be read";
// empty for none. The window's words.
QString leftOutSentence(const QList<LeftOut>& items);
