/*
 * Splits a millisecond count into clock fields by integer division and remainder, padding all but
 * the hours: 3725042 gives 1, 2, 5 and 42000, shown as "1:02:05.042000".
 */
#include "app/core/zr_formatters_mixin.h"

QString ZRFormattersMixin::formatDuration(qint64 milliseconds) {
  if (milliseconds <= 0) return QStringLiteral("--");
  const qint64 hours = milliseconds / 3'600'000;
  const qint64 minutes = milliseconds / 60'000 % 60;
  const qint64 seconds = milliseconds / 1000 % 60;
  const qint64 microseconds = milliseconds % 1000 * 1000;
  return QStringLiteral("%1:%2:%3.%4")
      .arg(hours)
      .arg(minutes, 2, 10, QLatin1Char('0'))
      .arg(seconds, 2, 10, QLatin1Char('0'))
      .arg(microseconds, 6, 10, QLatin1Char('0'));
}
