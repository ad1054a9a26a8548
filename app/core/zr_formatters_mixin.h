#pragma once

#include <QString>
#include <QtGlobal>

// Text formatting shared by screens; a screen's state takes it in as a base.
class ZRFormattersMixin {
 public:
  // "--" for zero or less; otherwise hours (no leading zeros), then
  // ":mm:ss.uuuuuu". 1234 -> "0:00:01.234000". Pure; any thread.
  static QString formatDuration(qint64 milliseconds);
};
