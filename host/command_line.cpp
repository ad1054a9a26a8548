#include "host/command_line.h"

#include <cstdio>
#include <exception>
#include <string_view>

#include "app/src/cli/exit_status.h"
#include "app/src/cli/program_options.h"
#include "toolkit/engine/engine.h"

bool wantsCommandLine(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--") return false;  // paths only from here
    if (ProgramOptions::commandLineOption(argument.substr(0, argument.find('=')))) return true;
  }
  return false;
}

std::optional<std::string> unknownWindowOption(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--") break;
    if (!argument.starts_with('-')) continue;
    const std::size_t equals = argument.find('=');
    const ProgramOptions::Option* known = ProgramOptions::windowOption(argument.substr(0, equals));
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
