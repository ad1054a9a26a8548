/*
 * Finds ImageMagick's identify through ToolLookup, with the answer and path cached per thread; the
 * reference from instance() is valid only until the thread that asked for it ends.
 */
#include "app/tools/services/image_info_service.h"

#include "app/tools/tool_lookup.h"

namespace {
const QString kHint = QStringLiteral("Use 'brew install imagemagick' to install ImageMagick.");
}  // namespace

ImageInfoService& ImageInfoService::instance() {
  thread_local ImageInfoService service;
  return service;
}

bool ImageInfoService::isPresent() {
  return ToolLookup::standardCheck(present, executablePath, QStringLiteral("identify"),
                                   QString::fromLatin1(ToolLookup::kStandardSearchPath), kHint);
}
