#pragma once

#include <QString>
#include <optional>

#include "app/tools/tool_result.h"

// Where the tool services look for their executables, and the presence check
// most of them share. Fixed folders go through toolkit::SystemEnv, so tests
// can move them into a sandbox. Any thread may call these.
namespace ToolLookup {

// Searched before the process's own PATH unless a service says otherwise.
inline constexpr char kStandardSearchPath[] = "/usr/local/bin:/opt/homebrew/bin";

enum class Order {
  // The given search path, then the process's PATH.
  givenFirst,
  // The process's PATH alone; only when that finds nothing, as givenFirst.
  processPathFirst,
};

// `searchPath` with, on Linux, the user's own command folder ~/.local/bin
// after it; unchanged on macOS.
QString withUserCommands(const QString& searchPath);

// The absolute path of `name`, or nothing. `searchPath` is a fixed system
// search path (":"-separated), searched as withUserCommands gives it.
std::optional<QString> find(const QString& name, const QString& searchPath,
                            Order order = Order::givenFirst);

// The presence check shared by most services, as a value: the executable's
// path, or a toolMissing failure whose reason is `hint`.
//  - a cached answer in `present` stands (true: `executablePath`; false:
//    missing);
//  - otherwise `name` is looked up and the result stored in `executablePath`
//    ("" when nothing was found);
//  - nothing found: missing, and `present` stays unset, so the next call
//    looks again;
//  - found: `present` becomes whether a file exists there.
ToolResult<QString> lookUp(std::optional<bool>& present, QString& executablePath,
                           const QString& name, const QString& searchPath, const QString& hint,
                           Order order = Order::givenFirst);

// The same check in its throwing form: answers `present` once it is set;
// throws LocalServiceNotPresentException(`hint`) when nothing was found.
bool standardCheck(std::optional<bool>& present, QString& executablePath, const QString& name,
                   const QString& searchPath, const QString& hint, Order order = Order::givenFirst);

}  // namespace ToolLookup
