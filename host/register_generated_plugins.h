#pragma once

#include "toolkit/plugins/plugin_registry.h"

// Registers every native plug-in of the program with `registry`, in this
// order: file drop, file selector, file opener, standard directory paths,
// screen information, preference store, URL launcher, window manager, open
// requests (paths given at start, the File menu's "add" commands). Throws
// std::invalid_argument when one is registered already. Main thread only.
void RegisterGeneratedPlugins(toolkit::PluginRegistry& registry);
