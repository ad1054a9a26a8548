/*
 * Finds fc-query through ToolLookup and keeps the answer in a thread_local instance, so threads
 * share no fields and one thread's lookup is not seen by another.
 */
#include "app/tools/services/font_info_service.h"

#include "app/tools/tool_lookup.h"

namespace {
const QString kHint =
    QStringLiteral("Use 'brew install fontconfig' to install font query utility.");
}  // namespace

FontInfoService& FontInfoService::instance() {
  thread_local FontInfoService service;
  return service;
}

bool FontInfoService::isPresent() {
  return ToolLookup::standardCheck(present, executablePath, QStringLiteral("fc-query"),
                                   QString::fromLatin1(ToolLookup::kStandardSearchPath), kHint);
}
