/*
 * Answers true for a path whose MIME type does not begin with "image/", so a caller looking for
 * photos negates it.
 */
#include "app/src/batch/image_filter.h"

#include "app/core/extensions/string_extension.h"
#include "app/core/zr_mime_info.h"
#include "toolkit/foundation/file.h"

namespace ImageFilter {

bool notAllowedExtension(const QString& path) {
  return StringExtension::notStartsWith(ZRMimeInfo::getMimeFromFile(toolkit::File(path)),
                                        QStringLiteral("image/"));
}

}  // namespace ImageFilter
