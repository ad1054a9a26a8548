/*
 * Tells images from other files by the "image/" prefix of the MIME type that ZRMimeInfo gives.
 * Both functions make that test themselves, so a change to it belongs in both.
 */
#include "app/src/process/image_filter.h"

#include "app/core/extensions/string_extension.h"
#include "app/core/zr_mime_info.h"
#include "toolkit/foundation/file.h"

namespace ImageFilter {

bool notAllowedExtension(const QString& path) {
  return StringExtension::notStartsWith(ZRMimeInfo::getMimeFromFile(toolkit::File(path)),
                                        QStringLiteral("image/"));
}

QStringList namePatterns() {
  QStringList patterns;
  for (const ZRMimeInfo::Entry& entry : ZRMimeInfo::table()) {
    // The key's length is passed on, so it needs no terminating zero.
    if (entry.mimeType.starts_with("image/"))
      patterns << QStringLiteral("*.") +
                      QString::fromLatin1(entry.key.data(),
                                          static_cast<qsizetype>(entry.key.size()));
  }
  return patterns;
}

}  // namespace ImageFilter
