/*
 * Simulates a missing tool: one exception per thread, then a steady false.
 */
#include "app/tools/services/crash_service.h"

#include <QString>

#include "app/tools/exceptions/local_service_not_present_exception.h"

namespace {
const QString kHint = QStringLiteral(
    "Crash service should always throw the first time.\n"
    "Look here: https://en.wikipedia.org/wiki/Crash_(computing)");
}  // namespace

CrashService& CrashService::instance() {
  thread_local CrashService service;
  return service;
}

bool CrashService::isPresent() {
  if (present) return *present;
  // Must come before the throw; otherwise `present` would stay unset and every call would throw.
  present = false;
  throw LocalServiceNotPresentException(kHint);
}
