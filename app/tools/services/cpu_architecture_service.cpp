/*
 * Checks for uname through a per-thread object, leaving the search and the missing-tool exception
 * to ToolLookup.
 */
#include "app/tools/services/cpu_architecture_service.h"

#include "app/tools/tool_lookup.h"

namespace {
const QString kHint = QStringLiteral("Use 'brew install uname' to install.");
}  // namespace

CpuArchitectureService& CpuArchitectureService::instance() {
  thread_local CpuArchitectureService service;
  return service;
}

bool CpuArchitectureService::isPresent() {
  // Hands over this object's own fields, where the answer is kept.
  return ToolLookup::standardCheck(present, executablePath, QStringLiteral("uname"),
                                   QString::fromLatin1(ToolLookup::kStandardSearchPath), kHint);
}
