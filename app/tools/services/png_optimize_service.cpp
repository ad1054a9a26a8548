/*
 * Finds pngquant through ToolLookup, passing the install hint for the case that it is missing;
 * answer and path are cached per thread, so no locking is needed between threads.
 */
#include "app/tools/services/png_optimize_service.h"

#include "app/tools/tool_lookup.h"

namespace {
const QString kHint =
    QStringLiteral("Use 'brew install pngquant' to install PNG image optimizing utility.");
}  // namespace

PngOptimizeService& PngOptimizeService::instance() {
  thread_local PngOptimizeService service;
  return service;
}

bool PngOptimizeService::isPresent() {
  return ToolLookup::standardCheck(present, executablePath, QStringLiteral("pngquant"),
                                   QString::fromLatin1(ToolLookup::kStandardSearchPath), kHint);
}
