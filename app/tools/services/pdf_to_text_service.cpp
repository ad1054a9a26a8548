/*
 * Finds Poppler's pdftotext through ToolLookup and remembers the outcome per thread; the instance
 * is built at the first instance() call on a thread and destroyed when that thread ends.
 */
#include "app/tools/services/pdf_to_text_service.h"

#include "app/tools/tool_lookup.h"

namespace {
const QString kHint =
    QStringLiteral("Use 'brew install poppler' to install Poppler PDF utilities.");
}  // namespace

PdfToTextService& PdfToTextService::instance() {
  thread_local PdfToTextService service;
  return service;
}

bool PdfToTextService::isPresent() {
  return ToolLookup::standardCheck(present, executablePath, QStringLiteral("pdftotext"),
                                   QString::fromLatin1(ToolLookup::kStandardSearchPath), kHint);
}
