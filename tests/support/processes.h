#pragma once

#include <QDir>
#include <QFile>
#include <QString>

namespace testsupport {

// How many processes have a command line that mentions `text` (read from /proc).
inline int processesMentioning(const QString& text) {
  int count = 0;
  for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
    QFile cmdline(QStringLiteral("/proc/") + pid + QStringLiteral("/cmdline"));
    if (cmdline.open(QIODevice::ReadOnly) && cmdline.readAll().contains(text.toUtf8())) ++count;
  }
  return count;
}

}  // namespace testsupport
