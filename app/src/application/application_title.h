#pragma once

#include <QString>

// The program's title: of the window, of the application frame and of the
// failed-start screen.
inline QString applicationTitle() {
  return QStringLiteral("ZR - background remover");
}
