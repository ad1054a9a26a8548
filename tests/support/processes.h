#pragma once

#include <QDir>
#include <QFile>
#include <QString>
#include <QThread>
#include <chrono>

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

// The resident size of the process `pid` in bytes (VmRSS); 0 when it is gone.
inline qint64 residentBytesOf(qint64 pid) {
  QFile status(QStringLiteral("/proc/%1/status").arg(pid));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith("VmRSS:"))
      return line.mid(6).trimmed().split(' ').first().toLongLong() * 1024;
  }
  return 0;
}

// Whether the process `pid` has ended: it is gone, or only its exit status
// is left (a zombie that its parent has not reaped yet).
inline bool hasEnded(qint64 pid) {
  QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
  if (!stat.open(QIODevice::ReadOnly)) return true;
  const QByteArray fields = stat.readAll();
  return fields.mid(fields.lastIndexOf(')') + 2, 1) == "Z";
}

// Whether the process `pid` has ended (hasEnded) within `limit`.
inline bool endsWithin(qint64 pid, std::chrono::milliseconds limit) {
  const auto until = std::chrono::steady_clock::now() + limit;
  while (!hasEnded(pid)) {
    if (std::chrono::steady_clock::now() > until) return false;
    QThread::msleep(10);
  }
  return true;
}

}  // namespace testsupport
