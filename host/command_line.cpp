#include "host/command_line.h"

#include <cstdio>
#include <exception>
#include <string_view>

#include "app/src/cli/exit_status.h"
#include "toolkit/engine/engine.h"

namespace {

// The command line's own options.
constexpr std::string_view kOwnOptions[] = {
    "-m", "--model", "-j", "--jobs", "--per-photo", "-h", "--help", "--version", "--list-models"};

// The options Qt's applications document, and the window's own ones for
// tests; each with whether a value follows it.
struct WindowOption {
  std::string_view name;
  bool takesValue;
};
constexpr WindowOption kWindowOptions[] = {
    {"platform", true},
    {"style", true},
    {"display", true},
    {"geometry", true},
    {"reverse", false},
    {"qwindowgeometry", true},
    {"qwindowicon", true},
    {"qwindowtitle", true},
    {"session", true},
    {"stylesheet", true},
    {"plugin", true},
    {"platformpluginpath", true},
    {"platformtheme", true},
    {"nograb", false},
    {"dograb", false},
    {"sync", false},
    {"fontengine", true},
    {"name", true},
    {"title", true},
    {"visual", true},
    {"ncols", true},
    {"cmap", true},
    {"widgetcount", false},
    {"dump-window-state-to", true},
    {"report-first-frame", false},
    {"screenshot", true},
    {"screenshot-with-menu", false},
};

const WindowOption* windowOption(std::string_view name) {
  // Qt takes its options with one dash or two.
  name.remove_prefix(name.starts_with("--") ? 2 : 1);
  for (const WindowOption& option : kWindowOptions) {
    if (option.name == name) return &option;
  }
  return nullptr;
}

}  // namespace

bool wantsCommandLine(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--") return false;  // paths only from here
    const std::string_view name = argument.substr(0, argument.find('='));
    for (const std::string_view option : kOwnOptions) {
      if (name == option) return true;
    }
  }
  return false;
}

std::optional<std::string> unknownWindowOption(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--") break;
    if (!argument.starts_with('-')) continue;
    const std::size_t equals = argument.find('=');
    const WindowOption* known = windowOption(argument.substr(0, equals));
    if (!known) return std::string(argument);
    if (known->takesValue && equals == std::string_view::npos) ++i;  // its value
  }
  return std::nullopt;
}

int runCommandLine(int argc, char** argv) {
  using CommandLine = int (*)(int, char**);
  CommandLine entry = nullptr;
  try {
    entry = reinterpret_cast<CommandLine>(toolkit::resolveLibraryFunction(
        toolkit::EngineOptions::defaultApplicationPath(), QByteArrayLiteral("app_command_line")));
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "cutwell: the program's own library could not be loaded: %s\n",
                 failure.what());
    return exitCode(ExitStatus::programBroken);
  }
  return entry(argc, argv);
}
