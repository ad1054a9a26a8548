#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// What `cutwell --model NAME [--jobs N] [--per-photo] PATH...` asks for.
struct CommandLineOptions {
  enum class Action { run, help, version, listModels };
  Action action = Action::run;
  QString model;
  // How many photos run at once; 0 for the window's bound.
  int jobs = 0;
  // One `rembg i` per photo instead of warm workers.
  bool perPhoto = false;
  QStringList paths;
};

// The outcome of reading the arguments: the options, or the reason they are
// not usable (an unknown option, an unknown model with the valid ones, a
// missing value, a value given to an option that takes none, no path).
struct ParsedCommandLine {
  std::optional<CommandLineOptions> options;
  QString error;
};

// Reads the arguments after the program's name. Options: -m/--model NAME
// (also --model=NAME), -j/--jobs N (also --jobs=N), and --per-photo,
// --help/-h, --version, --list-models, which take no value ("--help=x" is refused); "--" ends the
// options, so a path may begin with "-". Pure; any thread.
ParsedCommandLine parseCommandLine(const QStringList& arguments);

// The --help text.
QString commandLineUsage();
