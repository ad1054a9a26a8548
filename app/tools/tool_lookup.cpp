/*
 * Resolves tool names to executable paths and caches the answer in variables the caller owns.
 * find() does the search, lookUp() adds the cache and returns a failure as a value, and
 * standardCheck() turns that value into a bool or an exception. `present` has three states, and
 * only the unset one leads to a search.
 */
#include "app/tools/tool_lookup.h"

#include <QDir>

#include "toolkit/foundation/executable_lookup.h"
#include "toolkit/foundation/file.h"
#include "toolkit/foundation/system_env.h"

namespace ToolLookup {

QString withUserCommands(const QString& searchPath) {
#ifdef Q_OS_MACOS
  return searchPath;
#else
  // Where pipx (and pip --user) put commands; the PATH a desktop login gives
  // programs often lacks it.
  return searchPath + QStringLiteral(":") + QDir::homePath() + QStringLiteral("/.local/bin");
#endif
}

std::optional<QString> find(const QString& name, const QString& searchPath, Order order) {
  if (order == Order::processPathFirst) {
    if (auto found = toolkit::findExecutableOnProcessPath(name)) return found;
  }
  // The user's folder is added before fixedSearchPath() handles the list, so it is treated like
  // the system folders.
  return toolkit::findExecutable(
      name, toolkit::SystemEnv::current().fixedSearchPath(withUserCommands(searchPath)));
}

ToolResult<QString> lookUp(std::optional<bool>& present, QString& executablePath,
                           const QString& name, const QString& searchPath, const QString& hint,
                           Order order) {
  if (!present) {
    executablePath = find(name, searchPath, order).value_or(QString());
    // Assigned only when a path was found: an empty path must leave `present` unset, or the next
    // call would not search again.
    if (!executablePath.isEmpty()) present = toolkit::File(executablePath).existsSync();
  }
  if (present.value_or(false)) return executablePath;
  return ToolFailure{ToolFailureKind::toolMissing, hint};
}

bool standardCheck(std::optional<bool>& present, QString& executablePath, const QString& name,
                   const QString& searchPath, const QString& hint, Order order) {
  // The failure looks the same for "nothing found" and "found, but no file there", so `present` is
  // read after the call to tell them apart: unset raises, false is returned as false.
  const ToolResult<QString> found = lookUp(present, executablePath, name, searchPath, hint, order);
  // Found once but with no file there, the answer is a plain no.
  if (!found && !present) found.failure().raise();
  return found.ok();
}

}  // namespace ToolLookup
