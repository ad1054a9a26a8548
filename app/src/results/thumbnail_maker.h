#pragma once

#include <QImage>
#include <QObject>
#include <QString>
#include <QThreadPool>
#include <functional>
#include <memory>
#include <optional>

#include "app/src/results/cutout_doubt.h"

// One image to make small.
struct ThumbnailRequest {
  quint64 id = 0;
  QString path;
  // The longest side of the thumbnail, device pixels.
  int side = 128;
  // A cut-out: its alpha channel is judged at full size too.
  bool judge = false;
};

struct Thumbnail {
  quint64 id = 0;
  // The request's.
  QString path;
  // Empty when the file could not be read.
  QImage image;
  // Set for a judged request whose image was read.
  std::optional<CutoutDoubt> doubt;
};

// Makes thumbnails on a small pool of worker threads (one or two, kept for
// the maker's life, not one per image), and hands each to `onMade` on the
// main thread in the order they are done. Each full-size image lives only
// while its thumbnail is made. Made and destroyed on the main thread.
class ThumbnailMaker {
 public:
  explicit ThumbnailMaker(std::function<void(Thumbnail)> onMade, int threads = defaultThreads());
  // Drops what is queued and waits for the images being read (at most one a
  // thread); nothing is handed over afterwards.
  ~ThumbnailMaker();
  ThumbnailMaker(const ThumbnailMaker&) = delete;
  ThumbnailMaker& operator=(const ThumbnailMaker&) = delete;

  void request(ThumbnailRequest request);
  // Drops the queued requests; those being made are still handed over.
  void dropQueued();

  // The work of one request, on the calling thread. Any thread.
  static Thumbnail make(const ThumbnailRequest& request);
  // Two threads, or one on a machine of at most two processors, which the
  // run's tools and the window need.
  static int defaultThreads();

 private:
  std::function<void(Thumbnail)> onMade_;
  // On the main thread: what the workers post to.
  std::unique_ptr<QObject> mailbox_;
  QThreadPool pool_;
};
