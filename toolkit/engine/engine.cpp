/*
 * Connects an application's entry point to a widget view through one process-wide engine. The
 * constructor publishes the engine, start binds the plug-ins and then calls the entry point, and
 * the free runApp finds the engine again to hand a root widget to its view. Because the entry
 * point may be any function, loading a shared library is just one way to supply it.
 */
#include "toolkit/engine/engine.h"

#include <QCoreApplication>
#include <QLibrary>
#include <cstdio>
#include <stdexcept>

#include "toolkit/foundation/paths.h"
#include "toolkit/foundation/system_env.h"
#include "toolkit/foundation/unhandled_failure.h"

namespace toolkit {
namespace {

Engine* currentEngine = nullptr;

}  // namespace

void* resolveLibraryFunction(const QString& path, const QByteArray& symbol) {
  // Never unloaded: the library's code may run until the process ends.
  QLibrary library(path);
  if (!library.load()) throw std::runtime_error(library.errorString().toStdString());
  QFunctionPointer function = library.resolve(symbol.constData());
  if (!function) {
    throw std::runtime_error("no entry point " + symbol.toStdString() + " in " +
                             path.toStdString());
  }
  // QLibrary's destructor does not unload the library, so this address stays valid after the local
  // object is gone.
  return reinterpret_cast<void*>(function);
}

EngineOptions EngineOptions::applicationLibrary(QString path, QByteArray symbol) {
  // The closure owns both strings and loads the library only when called, so a missing library
  // fails inside start, where it is caught.
  return {.entryPoint = [path = std::move(path), symbol = std::move(symbol)] {
    using EntryPoint = void (*)();
    reinterpret_cast<EntryPoint>(resolveLibraryFunction(path, symbol))();
  }};
}

QString EngineOptions::defaultApplicationPath() {
  const QString folder = paths::parentOf(SystemEnv::current().runningExecutablePath());
#ifdef Q_OS_MACOS
  return folder + QStringLiteral("/../Frameworks/libApp.dylib");
#else
  return folder + QStringLiteral("/libApp.so");
#endif
}

EngineOptions EngineOptions::defaultApplication() {
  return applicationLibrary(defaultApplicationPath(), QByteArrayLiteral("app_main"));
}

Engine::Engine(WidgetView& view, EngineOptions options)
    : view_(view), options_(std::move(options)), registry_(view) {
  // Throwing here means this object's destructor never runs, so the engine already registered
  // stays current.
  if (currentEngine) throw std::logic_error("an engine exists already");
  currentEngine = this;
}

Engine::~Engine() {
  // The tree goes while this engine is still current, so code run by its teardown can still reach
  // it.
  view_.clearRoot();
  if (currentEngine == this) currentEngine = nullptr;
}

Engine& Engine::current() {
  if (!currentEngine) throw std::logic_error("no engine is running");
  return *currentEngine;
}

void Engine::start() {
  // The flag is set before any work, so a nested call returns at once and a failed start is not
  // retried.
  if (std::exchange(started_, true)) return;
  plugins_.registerAll(registry_);
  if (!options_.entryPoint) return;
  try {
    options_.entryPoint();
  } catch (...) {
    std::fprintf(stderr, "could not start the application: %s\n",
                 describeFailure(std::current_exception()).c_str());
    // exit acts only on an event loop that is already running, so start has to be called from
    // within one.
    QCoreApplication::exit(options_.failedStartStatus);
  }
}

void Engine::runApp(WidgetRef root) {
  view_.setRoot(std::move(root));
}

void runApp(WidgetRef root) {
  Engine::current().runApp(std::move(root));
}

}  // namespace toolkit
