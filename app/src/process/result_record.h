#pragma once

#include <QString>
#include <optional>

// What a cut-out records of the photo it was made from: the photo's file name,
// as XMP (xmpMM:DerivedFrom, its stRef:filePath) in an iTXt chunk before the
// image data, where exiftool and other tools read it.
// It keeps a result's name stable: the name of a result that records another
// photo is never given to this one. Any thread.
namespace ResultRecord {

// The photo's file name that the PNG at `path` records; nothing when it
// records none, is not a PNG or cannot be read. Reads only the chunks before
// the image data, where the record is written.
std::optional<QString> sourceOf(const QString& path);

// Records `photoName` in the PNG at `path`: an XMP chunk right after its
// header chunk, written into "<path>_record" and renamed over `path`. False, leaving the file as it
// was, when it is no PNG, already carries XMP (its record would not be the first read), the name
// cannot be held in XML, or the file cannot be read or written.
bool write(const QString& path, const QString& photoName);

}  // namespace ResultRecord
