#pragma once

#include <QList>
#include <QObject>
#include <QStringList>
#include <QUrl>

namespace testsupport {

// Takes the addresses the program hands to the desktop (QDesktopServices) for
// the given schemes, instead of a browser or mail program, for its lifetime.
class UrlRecorder final : public QObject {
  Q_OBJECT

 public:
  explicit UrlRecorder(QStringList schemes = {QStringLiteral("http"), QStringLiteral("https"),
                                              QStringLiteral("mailto")});
  ~UrlRecorder() override;

  // Every address taken, in order, as text.
  QStringList urls;

 public slots:
  void take(const QUrl& url);

 private:
  QStringList schemes_;
};

}  // namespace testsupport
