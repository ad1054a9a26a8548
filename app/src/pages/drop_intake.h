#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "toolkit/foundation/file.h"

// Turns the paths of one drop into the photos to process. Pure functions;
// any thread.
namespace DropIntake {

// Decodes a URI component without ever failing: each "%" with two hex digits
// stands for one byte, and runs of such bytes that form valid UTF-8 become
// their characters, each the one its bytes name (an escaped U+FEFF too,
// wherever it stands: "cat%EF%BB%BF.jpg" is not "cat.jpg"). Anything else - characters outside
// ASCII, a "%" without two hex digits, escapes that are not valid UTF-8 - is kept as written, so a
// photo named "cat é.jpg" or "50%off.jpg" is never lost. "+" stays "+".
QString decodeLeniently(const QString& text);

// One dropped path made plain: decoded, then the first "file:///" and then
// the first "file://" replaced by "/".
QString cleanPath(const QString& dropped);

// Every path of a drop cleaned, in drop order.
QStringList cleanPaths(const QStringList& dropped);

// The photos of a drop, in drop order: photosOf(cleanPaths(dropped)).
QList<toolkit::File> acceptedPhotos(const QStringList& dropped);

// Whether any of the paths is a folder, whose walk may take long.
bool holdsFolder(const QStringList& paths);

// The photos of plain paths (chosen in a file chooser, given to the program,
// or a drop's after cleaning), in the given order: a folder contributes the
// photos below it as the command line walks folders (collectPhotos: name
// order, earlier model folders left out); any other path is kept when its
// name is an image's (ImageFilter), whether or not the file is there, so a
// photo that went missing is reported by its run rather than dropped unseen.
// Reads the file system; any thread.
QList<toolkit::File> photosOf(const QStringList& paths);

}  // namespace DropIntake
