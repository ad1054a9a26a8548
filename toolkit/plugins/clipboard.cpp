/*
 * Passes text to and from Qt's clipboard, naming the copy-and-paste mode rather than the mouse
 * selection; both calls check the thread before touching Qt.
 */
#include "toolkit/plugins/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

#include "toolkit/foundation/main_thread.h"

namespace toolkit {

void Clipboard::setText(const QString& text) {
  requireMainThread("Clipboard::setText");
  QGuiApplication::clipboard()->setText(text, QClipboard::Clipboard);
}

QString Clipboard::text() {
  requireMainThread("Clipboard::text");
  return QGuiApplication::clipboard()->text(QClipboard::Clipboard);
}

}  // namespace toolkit
