#pragma once

#include <QString>

// A Python program of ours (rembg_worker.py, rembg_probe.py), installed beside
// the App library: its path, or empty when it is not there. Any thread.
QString installedScript(const QString& fileName);
