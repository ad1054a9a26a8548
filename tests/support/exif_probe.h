#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

namespace testsupport {

// Reads and writes metadata with the real exiftool (/usr/bin/exiftool), as a
// person checking a result would.
namespace exif {

// Sets tags ("Make" -> "Canon") in place, without leaving a backup.
void write(const QString& file, const QMap<QString, QString>& tags);

// The values of the named tags ("" for an absent tag).
QMap<QString, QString> read(const QString& file, const QStringList& tags);

// The raw bytes of one tag, such as a profile or an embedded image (empty when
// absent).
QByteArray readBinary(const QString& file, const QString& tag);

}  // namespace exif
}  // namespace testsupport
