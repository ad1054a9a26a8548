#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "app/src/batch/left_out.h"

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

// One dropped item made plain: decoded, then a "file:" address turned into its
// local path ("file:///a/b.jpg", "file://localhost/a/b.jpg", "file:/a/b.jpg",
// and "file://<this machine's name>/a/b.jpg" are "/a/b.jpg"); anything else is
// kept as a path (absolute, or relative to the working folder). Nothing for an
// address that names no file on this computer: any other "<scheme>://" address
// (https:, ftp:, smb:, ...), a "data:" address, and a "file:" address of
// another machine.
std::optional<QString> cleanPath(const QString& dropped);

// A drop made plain: its local paths in drop order, and the addresses that
// name no file here, each told as left out.
struct CleanedDrop {
  QStringList paths;
  QList<LeftOut> notHere;
};
CleanedDrop cleanPaths(const QStringList& dropped);

// The photos of a drop that its names alone tell, in drop order, each once
// (sortByName of the cleaned paths). Never looks at the disk; any thread.
QList<toolkit::File> acceptedPhotos(const QStringList& dropped);

}  // namespace DropIntake
