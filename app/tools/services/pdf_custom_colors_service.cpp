/*
 * Finds Poppler's pdftops through ToolLookup; the answer and path live in a thread_local instance,
 * so they need no lock while the reference stays on its own thread.
 */
#include "app/tools/services/pdf_custom_colors_service.h"

#include "app/tools/tool_lookup.h"

namespace {
const QString kHint =
    QStringLiteral("Use 'brew install poppler' to install Poppler PDF utilities.");
}  // namespace

PdfCustomColorsService& PdfCustomColorsService::instance() {
  thread_local PdfCustomColorsService service;
  return service;
}

bool PdfCustomColorsService::isPresent() {
  return ToolLookup::standardCheck(present, executablePath, QStringLiteral("pdftops"),
                                   QString::fromLatin1(ToolLookup::kStandardSearchPath), kHint);
}
