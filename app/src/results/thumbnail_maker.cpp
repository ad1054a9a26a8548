#include "app/src/results/thumbnail_maker.h"

#include <QImageReader>
#include <QThread>
#include <algorithm>
#include <utility>

ThumbnailMaker::ThumbnailMaker(std::function<void(Thumbnail)> onMade, int threads)
    : onMade_(std::move(onMade)), mailbox_(std::make_unique<QObject>()) {
  pool_.setMaxThreadCount(std::clamp(threads, 1, 2));
  // Threads stay between bursts of results: none is made per image.
  pool_.setExpiryTimeout(-1);
  pool_.setThreadPriority(QThread::LowPriority);
}

ThumbnailMaker::~ThumbnailMaker() {
  pool_.clear();
  pool_.waitForDone();
  // The workers are done: what they posted goes with the mailbox.
  mailbox_.reset();
}

int ThumbnailMaker::defaultThreads() {
  return QThread::idealThreadCount() > 2 ? 2 : 1;
}

void ThumbnailMaker::request(ThumbnailRequest request) {
  QObject* mailbox = mailbox_.get();
  // The handler is reached through the mailbox, which outlives every worker.
  pool_.start([this, mailbox, request = std::move(request)] {
    Thumbnail made = make(request);
    QMetaObject::invokeMethod(
        mailbox, [this, made = std::move(made)]() mutable { onMade_(std::move(made)); },
        Qt::QueuedConnection);
  });
}

void ThumbnailMaker::dropQueued() {
  pool_.clear();
}

Thumbnail ThumbnailMaker::make(const ThumbnailRequest& request) {
  Thumbnail made{.id = request.id, .path = request.path};
  QImageReader reader(request.path);
  reader.setAutoTransform(true);
  const QSize size = reader.size();
  const int side = std::max(1, request.side);
  // A photo is decoded straight at about its thumbnail's size where the
  // format can (JPEG); a cut-out is read whole, its alpha judged.
  if (!request.judge && size.isValid() && std::max(size.width(), size.height()) > 2 * side)
    reader.setScaledSize(size.scaled(2 * side, 2 * side, Qt::KeepAspectRatio));
  QImage full = reader.read();
  if (full.isNull()) return made;
  if (request.judge) made.doubt = CutoutDoubts::of(full);
  QImage small = std::max(full.width(), full.height()) > side
                     ? full.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                     : full;
  full = QImage();
  made.image = small.convertToFormat(small.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                             : QImage::Format_RGB32);
  return made;
}
