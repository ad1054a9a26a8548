/*
 * Finds LibreOffice's soffice through ToolLookup and caches the answer per thread.
 */
#include "app/tools/services/spreadsheet_service.h"

#include "app/tools/tool_lookup.h"

namespace {
// Passed in place of kStandardSearchPath; folders are separated by colons as in PATH, and their
// order decides which copy wins.
const QString kSearchPath = QStringLiteral("/usr/bin:/usr/local/bin:/opt/homebrew/bin");
const QString kHint =
    QStringLiteral("Use 'brew install --cask libreoffice' to install LibreOffice.");
}  // namespace

SpreadsheetService& SpreadsheetService::instance() {
  thread_local SpreadsheetService service;
  return service;
}

bool SpreadsheetService::isPresent() {
  return ToolLookup::standardCheck(present, executablePath, QStringLiteral("soffice"), kSearchPath,
                                   kHint);
}
