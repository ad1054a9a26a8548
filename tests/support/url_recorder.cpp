/*
 * Registers itself as Qt's handler for each scheme and unregisters on destruction; Qt finds the
 * slot by name, so the string "take" must match the method.
 */
#include "tests/support/url_recorder.h"

#include <QDesktopServices>

namespace testsupport {

UrlRecorder::UrlRecorder(QStringList schemes) : schemes_(std::move(schemes)) {
  for (const QString& scheme : schemes_) QDesktopServices::setUrlHandler(scheme, this, "take");
}

UrlRecorder::~UrlRecorder() {
  for (const QString& scheme : schemes_) QDesktopServices::unsetUrlHandler(scheme);
}

void UrlRecorder::take(const QUrl& url) {
  urls << url.toString();
}

}  // namespace testsupport
