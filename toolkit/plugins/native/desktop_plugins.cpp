/*
 * Registers the desktop host halves and carries out their requests with Qt's dialogs, desktop
 * services, standard paths and screen list. Each registerWith creates its plug-in through one
 * shared helper and hands it to the registry. The plug-ins hold no state of their own, so every
 * call asks Qt afresh.
 */
#include "toolkit/plugins/native/desktop_plugins.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QStandardPaths>
#include <QUrl>

namespace toolkit {
namespace {

// Needs a default constructor and a kRegistrarName in `Plugin`; the registry receives ownership.
template <typename Plugin>
void registerPlugin(PluginRegistry& registry) {
  registry.registerPlugin(QString::fromLatin1(Plugin::kRegistrarName), std::make_unique<Plugin>());
}

// Null when none of the application's windows is active; the dialog then opens without a parent.
QWidget* dialogParent() {
  return QApplication::activeWindow();
}

}  // namespace

void FileDropPlugin::registerWith(PluginRegistry& registry) {
  registry.view().setAcceptDrops(true);
  registerPlugin<FileDropPlugin>(registry);
}

void FileSelectorPlugin::registerWith(PluginRegistry& registry) {
  registerPlugin<FileSelectorPlugin>(registry);
}

QStringList FileSelectorPlugin::openFiles(const QString& title, const QStringList& nameFilters) {
  // Qt expects the filters in one string split by two semicolons: "Images (*.png)" and "Text
  // (*.txt)" become "Images (*.png);;Text (*.txt)".
  return QFileDialog::getOpenFileNames(dialogParent(), title, QString(),
                                       nameFilters.join(QStringLiteral(";;")));
}

QString FileSelectorPlugin::directory(const QString& title) {
  return QFileDialog::getExistingDirectory(dialogParent(), title);
}

QString FileSelectorPlugin::savePath(const QString& title, const QString& suggestedName) {
  return QFileDialog::getSaveFileName(dialogParent(), title, suggestedName);
}

void FileOpenerPlugin::registerWith(PluginRegistry& registry) {
  registerPlugin<FileOpenerPlugin>(registry);
}

bool FileOpenerPlugin::open(const QString& path) {
  // Built as a file URL, so that a '#' or '%' in a file name stays part of the path.
  return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void PathProviderPlugin::registerWith(PluginRegistry& registry) {
  registerPlugin<PathProviderPlugin>(registry);
}

QString PathProviderPlugin::path(Directory directory) const {
  switch (directory) {
    case Directory::temporary:
      return QStandardPaths::writableLocation(QStandardPaths::TempLocation);
    case Directory::applicationSupport:
      return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    case Directory::applicationCache:
      return QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    case Directory::documents:
      return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    case Directory::downloads:
      return QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
  }
  // Reached only by a value outside the enumerators, since each case returns.
  return {};
}

void ScreenInfoPlugin::registerWith(PluginRegistry& registry) {
  registerPlugin<ScreenInfoPlugin>(registry);
}

std::vector<ScreenInfoPlugin::Screen> ScreenInfoPlugin::screens() const {
  std::vector<Screen> result;
  const QScreen* primary = QGuiApplication::primaryScreen();
  for (const QScreen* screen : QGuiApplication::screens()) {
    // Copies the values, so the result does not depend on the QScreen objects, which go away when
    // a screen is unplugged.
    Screen info{screen->name(), screen->geometry(), screen->availableGeometry(),
                screen->devicePixelRatio(), screen == primary};
    if (info.primary) {
      // Putting the primary in front leaves the others in Qt's order: A, B, C with B primary gives
      // B, A, C.
      result.insert(result.begin(), info);
    } else {
      result.push_back(info);
    }
  }
  return result;
}

}  // namespace toolkit
