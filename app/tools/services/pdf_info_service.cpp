/*
 * Finds Poppler's pdfinfo through ToolLookup, which gets this thread's cached answer and path to
 * work on, so a first call on another thread starts with an empty cache.
 */
#include "app/tools/services/pdf_info_service.h"

#include "app/tools/tool_lookup.h"

namespace {
const QString kHint =
    QStringLiteral("Use 'brew install poppler' to install Poppler PDF utilities.");
}  // namespace

PdfInfoService& PdfInfoService::instance() {
  thread_local PdfInfoService service;
  return service;
}

bool PdfInfoService::isPresent() {
  return ToolLookup::standardCheck(present, executablePath, QStringLiteral("pdfinfo"),
                                   QString::fromLatin1(ToolLookup::kStandardSearchPath), kHint);
}
