#include "host/command_line.h"

#include <QLibrary>
#include <cstdio>
#include <cstring>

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
  const QString path = toolkit::EngineOptions::defaultApplicationPath();
  // Left loaded: its code runs until the process ends.
  QLibrary library(path);
  if (!library.load()) {
    std::fprintf(stderr, "cutwell: %s\n", library.errorString().toLocal8Bit().constData());
    return 1;
  }
  using CommandLine = int (*)(int, char**);
  auto entry = reinterpret_cast<CommandLine>(library.resolve("app_command_line"));
  if (!entry) {
    std::fprintf(stderr, "cutwell: no command line in %s\n", path.toLocal8Bit().constData());
    return 1;
  }
  return entry(argc, argv);
}
