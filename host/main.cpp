/*
 * Picks command line or window before either sets anything up.
 */
#include "host/application_main.h"
#include "host/command_line.h"

int main(int argc, char** argv) {
  if (wantsCommandLine(argc, argv)) return runCommandLine(argc, argv);
  return applicationMain(argc, argv);
}
