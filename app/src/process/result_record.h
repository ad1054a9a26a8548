#pragma once

#include <QString>
#include <optional>

// What a cut-out records of the photo it was made from: the photo's file name,
// as XMP (xmpMM:DerivedFrom, its stRef:filePath), written by the EXIF step.
// It keeps a result's name stable: the name of a result that records another
// photo is never given to this one. Any thread.
namespace ResultRecord {

// The photo's file name that the PNG at `path` records; nothing when it
// records none, is not a PNG or cannot be read. Reads only the chunks before
// the image data, where the record is written.
std::optional<QString> sourceOf(const QString& path);

}  // namespace ResultRecord
