/*
 * Looks up brew once per thread and remembers the answer, treating a missing brew as a plain
 * false.
 */
#include "app/tools/services/brew_service.h"

#include "app/tools/exceptions/local_service_not_present_exception.h"
#include "app/tools/tool_lookup.h"
#include "toolkit/foundation/file.h"

namespace {
const QString kSearchPath = QStringLiteral("/usr/local/bin");
const QString kHint = QStringLiteral(
    "https://brew.sh\n"
    "Use the instructions to install.");
}  // namespace

BrewService& BrewService::instance() {
  thread_local BrewService service;
  return service;
}

bool BrewService::isPresent() {
  // Tests whether an answer exists, not what it is, so a cached false also returns here.
  if (present) return *present;
  executablePath = ToolLookup::find(QStringLiteral("brew"), kSearchPath).value_or(QString());
  if (executablePath.isEmpty()) {
    // Without brew the user installs tools some other way: not worth a hint.
    present = false;
    return false;
  }
  // Stored before the throw below, which therefore happens at most once per instance.
  present = toolkit::File(executablePath).existsSync();
  if (!*present) throw LocalServiceNotPresentException(kHint);
  return true;
}
