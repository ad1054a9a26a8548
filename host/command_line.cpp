#include "host/command_line.h"

#include <cstdio>
#include <cstring>
#include <exception>

#include "app/src/cli/exit_status.h"
#include "toolkit/engine/engine.h"

bool wantsCommandLine(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const char* argument = argv[i];
    // The window's options for tests and benchmarks; two take a value.
    if (std::strcmp(argument, "--dump-window-state-to") == 0 ||
        std::strcmp(argument, "--screenshot") == 0) {
      ++i;
    } else if (std::strcmp(argument, "--report-first-frame") != 0) {
      return true;
    }
  }
  return false;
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
