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

EngineOptions EngineOptions::applicationLibrary(QString path, QByteArray symbol) {
  // Destroying a QLibrary leaves the library loaded: the application's code
  // stays until the process ends.
  auto library = std::make_shared<QLibrary>(path);
  return {.entryPoint = [library, path = std::move(path), symbol = std::move(symbol)] {
    if (!library->load()) throw std::runtime_error(library->errorString().toStdString());
    using EntryPoint = void (*)();
    auto entry = reinterpret_cast<EntryPoint>(library->resolve(symbol.constData()));
    if (!entry) {
      throw std::runtime_error("no entry point " + symbol.toStdString() + " in " +
                               path.toStdString());
    }
    entry();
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
  if (currentEngine) throw std::logic_error("an engine exists already");
  currentEngine = this;
}

Engine::~Engine() {
  view_.clearRoot();
  if (currentEngine == this) currentEngine = nullptr;
}

Engine& Engine::current() {
  if (!currentEngine) throw std::logic_error("no engine is running");
  return *currentEngine;
}

void Engine::start() {
  if (std::exchange(started_, true)) return;
  plugins_.registerAll(registry_);
  if (!options_.entryPoint) return;
  try {
    options_.entryPoint();
  } catch (...) {
    std::fprintf(stderr, "could not start the application: %s\n",
                 describeFailure(std::current_exception()).c_str());
    QCoreApplication::exit(1);
  }
}

void Engine::runApp(WidgetRef root) {
  view_.setRoot(std::move(root));
}

void runApp(WidgetRef root) {
  Engine::current().runApp(std::move(root));
}

}  // namespace toolkit
