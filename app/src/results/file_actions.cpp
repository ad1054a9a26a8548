/*
 * Turns a path into a file URL or plain text and passes it to the desktop's launcher, file manager
 * or clipboard. Launching runs as a started task and the file manager is asked over the session
 * bus with an asynchronous call, so no caller learns whether the desktop did as asked. Opening the
 * folder is the common fallback for showing a file.
 */
#include "app/src/results/file_actions.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QFileInfo>
#include <QUrl>

#include "toolkit/foundation/task.h"
#include "toolkit/plugins/clipboard.h"
#include "toolkit/plugins/url_launcher.h"

namespace FileActions {
namespace {

// The lambda holds its own copy of the URL, since `path` is only a reference to the caller's
// string.
void launch(const QString& path) {
  const QString url = QUrl::fromLocalFile(path).toString();
  toolkit::startTask(
      [url]() -> toolkit::Task<void> { co_await toolkit::UrlLauncher::launchUrl(url); });
}

}  // namespace

void open(const QString& path) {
  launch(path);
}

void showInFolder(const QString& path) {
  const QString folder = QFileInfo(path).absolutePath();
  QDBusConnection bus = QDBusConnection::sessionBus();
  // Without a session bus there is nobody to ask, so the folder is opened at once and no call is
  // built.
  if (!bus.isConnected()) return launch(folder);
  QDBusMessage call = QDBusMessage::createMethodCall(
      QStringLiteral("org.freedesktop.FileManager1"),
      QStringLiteral("/org/freedesktop/FileManager1"),
      QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
  // ShowItems takes a list of URIs and a startup id; the id is left empty.
  call << QStringList{QUrl::fromLocalFile(path).toString()} << QString();
  // The answer comes back to the main loop; no file manager there (or an
  // error from it) opens the folder instead.
  auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call));
  QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                   [folder](QDBusPendingCallWatcher* done) {
                     // The watcher has no parent, so this handler is what frees it, and by
                     // deleteLater because it runs inside the watcher's own signal.
                     if (done->isError()) launch(folder);
                     done->deleteLater();
                   });
}

void copyPath(const QString& path) {
  toolkit::Clipboard::setText(path);
}

}  // namespace FileActions
