/*
 * Passes the delegate's answer about the last window to Qt.
 */
#include "host/app_delegate.h"

void AppDelegate::install(QGuiApplication& application) const {
  application.setQuitOnLastWindowClosed(applicationShouldTerminateAfterLastWindowClosed());
}
