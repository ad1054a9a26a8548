/*
 * Finds ImageMagick's convert through ToolLookup; its cached answer and path are separate from
 * those FileToThumbnailService keeps for the same tool, and separate per thread.
 */
#include "app/tools/services/pdf_to_jpg_service.h"

#include "app/tools/tool_lookup.h"

namespace {
const QString kHint = QStringLiteral("Use 'brew install imagemagick' to install ImageMagick.");
}  // namespace

PdfToJpgService& PdfToJpgService::instance() {
  thread_local PdfToJpgService service;
  return service;
}

bool PdfToJpgService::isPresent() {
  return ToolLookup::standardCheck(present, executablePath, QStringLiteral("convert"),
                                   QString::fromLatin1(ToolLookup::kStandardSearchPath), kHint);
}
