#include "app/src/warm/proc_memory.h"

#include <QFile>

qint64 procMemoryBytes(const QString& file, const QByteArray& field) {
  QFile info(file);
  if (!info.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : info.readAll().split('\n')) {
    if (!line.startsWith(field)) continue;
    return line.mid(field.size()).trimmed().split(' ').first().toLongLong() * 1024;
  }
  return 0;
}
