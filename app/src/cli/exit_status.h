#pragma once

// How `cutwell` on the command line ends, as the README's table gives it.
// Header only: the host program returns one of these too, before the App
// library (where the rest of the command line lives) is loaded.
enum class ExitStatus : int {
  // Every photo got its result (also --help, --version, --list-models).
  done = 0,
  // Some photos failed or were never started.
  someFailed = 1,
  // An unknown option or model, a value where none belongs, a path that does
  // not exist, no photos found.
  usageError = 2,
  // exiftool or rembg is not installed; the missing tools and their install
  // hints are on standard error.
  toolMissing = 3,
  // The program's own App library or its entry point could not be loaded: a
  // broken installation, not anything the arguments did.
  programBroken = 4,
  // Stopped with Ctrl+C (128 + SIGINT, as shells report it).
  interrupted = 130,
};

constexpr int exitCode(ExitStatus status) {
  return static_cast<int>(status);
}
