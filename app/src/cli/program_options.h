#pragma once

#include <string_view>

// Every option cutwell knows, in one table: the command line's own, and the
// ones Qt's applications document together with the window's own for tests.
// The host reads it before it loads the App library (which of its arguments
// ask for the command line, which are the window's), and the App library's
// parser reads the same rows, so an option is added in one place. Plain
// constants, without Qt; any thread.
namespace ProgramOptions {

enum class Use {
  // Asks for the command line; written exactly as its name.
  commandLine,
  // Opens the window; Qt takes it with one dash or two.
  window,
};

// What a command-line option asks for; none for a window option.
enum class Meaning { none, model, jobs, perPhoto, help, version, listModels };

struct Option {
  // With its dashes; a window option's with one.
  std::string_view name;
  Use use;
  // Whether a value follows it (or is given as "--name=VALUE").
  bool takesValue;
  Meaning meaning = Meaning::none;
};

inline constexpr Option kOptions[] = {
    {"-m", Use::commandLine, true, Meaning::model},
    {"--model", Use::commandLine, true, Meaning::model},
    {"-j", Use::commandLine, true, Meaning::jobs},
    {"--jobs", Use::commandLine, true, Meaning::jobs},
    {"--per-photo", Use::commandLine, false, Meaning::perPhoto},
    {"-h", Use::commandLine, false, Meaning::help},
    {"--help", Use::commandLine, false, Meaning::help},
    {"--version", Use::commandLine, false, Meaning::version},
    {"--list-models", Use::commandLine, false, Meaning::listModels},
    {"-platform", Use::window, true},
    {"-style", Use::window, true},
    {"-display", Use::window, true},
    {"-geometry", Use::window, true},
    {"-reverse", Use::window, false},
    {"-qwindowgeometry", Use::window, true},
    {"-qwindowicon", Use::window, true},
    {"-qwindowtitle", Use::window, true},
    {"-session", Use::window, true},
    {"-stylesheet", Use::window, true},
    {"-plugin", Use::window, true},
    {"-platformpluginpath", Use::window, true},
    {"-platformtheme", Use::window, true},
    {"-nograb", Use::window, false},
    {"-dograb", Use::window, false},
    {"-sync", Use::window, false},
    {"-fontengine", Use::window, true},
    {"-name", Use::window, true},
    {"-title", Use::window, true},
    {"-visual", Use::window, true},
    {"-ncols", Use::window, true},
    {"-cmap", Use::window, true},
    {"-widgetcount", Use::window, false},
    {"-dump-window-state-to", Use::window, true},
    {"-report-first-frame", Use::window, false},
    {"-screenshot", Use::window, true},
    {"-screenshot-with-menu", Use::window, false},
};

// The command-line option written `name` (no "=VALUE"); null when there is
// none.
constexpr const Option* commandLineOption(std::string_view name) {
  for (const Option& option : kOptions) {
    if (option.use == Use::commandLine && option.name == name) return &option;
  }
  return nullptr;
}

// The window option written `name` with one dash or two (no "=VALUE"); null
// when there is none.
constexpr const Option* windowOption(std::string_view name) {
  if (name.starts_with("--")) name.remove_prefix(1);
  for (const Option& option : kOptions) {
    if (option.use == Use::window && option.name == name) return &option;
  }
  return nullptr;
}

}  // namespace ProgramOptions
