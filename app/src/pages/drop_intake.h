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

// The photos of a drop that its names alone tell, in drop order, each once
// (sortByName of the cleaned paths). Never looks at the disk; any thread.
QList<toolkit::File> acceptedPhotos(const QStringList& dropped);

}  // namespace DropIntake
