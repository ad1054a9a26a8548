#pragma once

#include <QRect>
#include <QString>
#include <QStringList>
#include <vector>

#include "toolkit/plugins/plugin_registry.h"

// The host halves that only hand a request to Qt's desktop services. Each
// registers under its own registrar name. Main thread only.

namespace toolkit {

// Host half of file drops. Qt delivers a drag (on X11 through its XDND
// support, which marks every top-level window as a drop site) straight to the
// widget under the pointer, so the DropTarget widget takes it; this half only
// makes the engine's view accept drops, as the desktop expects of a window
// that takes files.
class FileDropPlugin final : public NativePlugin {
 public:
  static constexpr char kRegistrarName[] = "FileDropPlugin";
  static void registerWith(PluginRegistry& registry);
};

// Host half of the file selector: the desktop's file dialogs (modal; they
// run a nested event loop until the user answers).
class FileSelectorPlugin final : public NativePlugin {
 public:
  static constexpr char kRegistrarName[] = "FileSelectorPlugin";
  static void registerWith(PluginRegistry& registry);

  // Absolute paths of the chosen files; empty when the user cancelled.
  // `nameFilters` as QFileDialog takes them ("Images (*.png *.jpg)").
  QStringList openFiles(const QString& title, const QStringList& nameFilters);
  // The chosen folder, or "" when cancelled.
  QString directory(const QString& title);
  // The path to save to, or "" when cancelled.
  QString savePath(const QString& title, const QString& suggestedName);
};

// Host half of the file opener: a file goes to the desktop's default program
// for its type.
class FileOpenerPlugin final : public NativePlugin {
 public:
  static constexpr char kRegistrarName[] = "FileOpenerPlugin";
  static void registerWith(PluginRegistry& registry);

  // Whether the desktop took the file; does not wait for the program.
  bool open(const QString& path);
};

// Host half of the standard directory paths (QStandardPaths, per user).
class PathProviderPlugin final : public NativePlugin {
 public:
  static constexpr char kRegistrarName[] = "PathProviderPlugin";
  static void registerWith(PluginRegistry& registry);

  enum class Directory { temporary, applicationSupport, applicationCache, documents, downloads };
  // The folder's absolute path; "" when the desktop has none of that kind.
  // The folder may not exist yet.
  QString path(Directory directory) const;
};

// Host half of the screen information: the screens' geometry in Qt's
// device-independent pixels.
class ScreenInfoPlugin final : public NativePlugin {
 public:
  static constexpr char kRegistrarName[] = "ScreenInfoPlugin";
  static void registerWith(PluginRegistry& registry);

  struct Screen {
    QString name;
    QRect geometry;
    // Without the desktop's panels and docks.
    QRect availableGeometry;
    double devicePixelRatio = 1;
    bool primary = false;
  };
  // Every screen, the primary one first; empty without a screen.
  std::vector<Screen> screens() const;
};

}  // namespace toolkit
