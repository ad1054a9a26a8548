#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

#include "toolkit/plugins/engine_plugins.h"
#include "toolkit/plugins/plugin_registry.h"
#include "toolkit/qt/widget_view.h"

namespace toolkit {

// The C function `symbol` of the shared library at `path`, which stays loaded
// for the rest of the process. Throws std::runtime_error saying why when the
// library or the function cannot be found. Needs no application object.
void* resolveLibraryFunction(const QString& path, const QByteArray& symbol);

struct EngineOptions {
  // Called once from the event loop, after the engine's plug-in halves are
  // bound. Empty: nothing runs.
  std::function<void()> entryPoint;
  // The status the program exits with when the entry point fails (its
  // library could not be loaded, say).
  int failedStartStatus = 1;

  // The C function `symbol` (no arguments, no result) of the shared library
  // at `path`, loaded when the engine starts.
  static EngineOptions applicationLibrary(QString path, QByteArray symbol);
  // The application library by convention: "libApp.so" beside the running
  // executable ("../Frameworks/libApp.dylib" inside a macOS bundle), entry
  // point "app_main".
  static EngineOptions defaultApplication();
  // That library's path. Any thread; needs no application object.
  static QString defaultApplicationPath();
};

// The user-interface engine: shows one widget tree in its view, holds the
// registry that the host fills with native plug-ins and the engine's halves
// bound to them, and runs the application's entry point. There is at most
// one; it is the current engine for its whole life. Borrows the view, which
// must outlive it. Main thread only.
class Engine {
 public:
  // Becomes the current engine. Throws std::logic_error while another exists.
  Engine(WidgetView& view, EngineOptions options);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // Throws std::logic_error when there is none.
  static Engine& current();

  PluginRegistry& registry() { return registry_; }
  const EnginePlugins& plugins() const { return plugins_; }
  WidgetView& view() { return view_; }

  // Binds the engine's plug-in halves to what the host registered, then
  // calls the entry point. Runs once; later calls do nothing. A failure of
  // the entry point (the library or its symbol cannot be found, it throws) is
  // written on standard error and ends the event loop with exit code 1: there
  // is no application to show.
  void start();

  // Shows `root` as the whole user interface, replacing what was there.
  void runApp(WidgetRef root);

 private:
  WidgetView& view_;
  EngineOptions options_;
  PluginRegistry registry_;
  EnginePlugins plugins_;
  bool started_ = false;
};

// Shows `root` as the whole user interface of the current engine. Throws
// std::logic_error when no engine exists. Main thread only.
void runApp(WidgetRef root);

}  // namespace toolkit
