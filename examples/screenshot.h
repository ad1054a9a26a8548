#pragma once

// Shared by the example programs: grab the window to a PNG once it has
// settled, print where it went, and end the program.

#include <QApplication>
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
