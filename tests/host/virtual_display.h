#pragma once

#include <dlfcn.h>

#include <QProcess>
#include <QStandardPaths>
#include <QString>

namespace testsupport {

// An X server of its own (Xvfb) for the object's life, on a free display
// number, so a test can drive real drags between programs.
class VirtualDisplay {
 public:
  VirtualDisplay() {
    server_.start(QStandardPaths::findExecutable(QStringLiteral("Xvfb")),
                  {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                   QStringLiteral("0"), QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"),
                   QStringLiteral("tcp")});
    if (server_.waitForReadyRead(10000))
      name_ = QLatin1Char(':') + QString::fromLatin1(server_.readLine().trimmed());
  }
  ~VirtualDisplay() {
    server_.terminate();
    server_.waitForFinished();
  }
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  // ":N", or "" when the server did not start.
  QString name() const { return name_; }

  // Why a drag test cannot run here (no Xvfb, or no X test extension for
  // the drag source), or "" when it can.
  static QString unavailableReason() {
    if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
      return QStringLiteral("no Xvfb");
    if (!dlopen("libXtst.so.6", RTLD_NOW)) return QStringLiteral("no XTest library");
    return {};
  }

 private:
  QProcess server_;
  QString name_;
};

}  // namespace testsupport
