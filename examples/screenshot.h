#pragma once

// Shared by the example programs: grab the window to a PNG once it has
// settled, print where it went, and end the program.

#include <QApplication>
#include <QKeyEvent>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <cstdio>

#include "toolkit/qt/widget_view.h"

inline void screenshotAndQuit(QWidget& window, const QString& file) {
  QTimer::singleShot(500, &window, [&window, file] {
    toolkit::WidgetView::flushFrame();
    const bool saved = window.grab().save(file);
    std::printf("%s %s\n", saved ? "wrote" : "could not write", qPrintable(file));
    QApplication::exit(saved ? 0 : 1);
  });
}

// Presses Tab `times` times where the keyboard focus is, as the user would.
inline void pressTab(QWidget& window, int times) {
  for (int i = 0; i < times; ++i) {
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &window;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
  }
}
