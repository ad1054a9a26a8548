#pragma once

#include <QByteArray>
#include <QString>

// A memory figure the kernel reports in kilobytes on a line of a /proc file
// ("VmRSS:" of /proc/<pid>/status, "MemAvailable:" of /proc/meminfo), in
// bytes; 0 when the file or the line cannot be read. Any thread.
qint64 procMemoryBytes(const QString& file, const QByteArray& field);
