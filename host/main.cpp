#include "host/application_main.h"
#include "host/command_line.h"

#include <cstdio>

#include "app/src/cli/exit_status.h"

int main(int argc, char** argv) {
  if (wantsCommandLine(argc, argv)) return runCommandLine(argc, argv);
  if (const std::optional<std::string> unknown = unknownWindowOption(argc, argv)) {
    std::fprintf(stderr, "cutwell: unknown option %s\nTry 'cutwell --help'.\n", unknown->c_str());
    return exitCode(ExitStatus::usageError);
  }
  return applicationMain(argc, argv);
}
