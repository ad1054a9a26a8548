#pragma once

#include <QMainWindow>
#include <QStringList>

#include <memory>

#include "toolkit/engine/engine_view.h"
#include "toolkit/plugins/native/open_request_plugin.h"

namespace Ui {
class MainWindow;  // made by uic from main_window.ui
}

// The program's single window, loaded from its interface resource
// (main_window.ui: the main menu and the window), hosting the engine's view.
// Main thread only.
class MainWindow final : public QMainWindow {
 public:
  // Loads the window from the interface resource, then sets it up once
  // (awakeFromNib). `engine` says what the engine runs; the program runs the
  // App library beside it.
  explicit MainWindow(toolkit::EngineOptions engine = toolkit::EngineOptions::defaultApplication());
  ~MainWindow() override;

  toolkit::EngineView& engineView() const { return *engineView_; }

  // Hands `paths` (files and folders, as given to the program) to the
  // application, which takes them like a drop once its screen is up. Nothing
  // for an empty list.
  void openPaths(const QStringList& paths);

  // The program is being ended from outside (SIGTERM, SIGHUP): the screen
  // winds down what it was doing, as "Stop and quit" does, and then closes
  // the window; with nothing under way it closes at once.
  void endFromOutside();

 private:
  // Creates the engine's view, makes it the window's content while keeping
  // the frame the resource gave, registers the native plug-ins, then runs the
  // base set-up.
  void awakeFromNib(toolkit::EngineOptions engine);
  // What every window of ours gets after loading: the menu's actions (File:
  // add photos, add a folder, quit; Settings: warm rembg workers, photos at
  // once), the adding
  // ones available only while the application takes files.
  void baseAwakeFromNib();
  toolkit::OpenRequestPlugin& openRequests() const;
  // Settings › Warm rembg Workers shows and keeps the choice in the
  // preference store, where the application reads it at each run's start.
  void bindWarmWorkersSetting();
  // Settings › Photos at once: automatic or 1 to the number of processors,
  // kept beside the warm-worker choice in the same store. When CUTWELL_JOBS
  // sets the count, its first line says so.
  void bindPhotosAtOnceSetting();
  // Keeps `value` under `key` in the preference store; a store that refuses
  // costs one line on standard error, and the choice holds for this session.
  void keepSetting(const QString& key, const QString& value);

  std::unique_ptr<Ui::MainWindow> ui_;
  toolkit::EngineView* engineView_ = nullptr;
};
