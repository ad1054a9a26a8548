/*
 * Decides from the raw arguments alone whether the command line is wanted, and runs it by
 * resolving `app_command_line` in the App library at run time and handing it the same arguments.
 */
#include "host/command_line.h"

#include <cstdio>
#include <exception>
#include <string_view>

#include "app/src/cli/exit_status.h"
#include "toolkit/engine/engine.h"

bool wantsCommandLine(int argc, char** argv) {
  static constexpr std::string_view kOwnOptions[] = {
      "-m", "--model", "-j", "--jobs", "--per-photo", "-h", "--help", "--version", "--list-models"};
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--") return false;  // paths only from here
    // Without a "=", `find` gives npos and `substr` keeps the whole argument; "--model=NAME" is
    // cut to "--model", so both spellings match the same entry.
    const std::string_view name = argument.substr(0, argument.find('='));
    for (const std::string_view option : kOwnOptions) {
      if (name == option) return true;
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
