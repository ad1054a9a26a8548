#pragma once

#include <QtGlobal>

// How a warm worker's resident size goes over the photos of its latest
// session. onnxruntime's memory grows two to four times over a session's
// first cuts of a large model and then levels off, so the size is taken as
// the worker's own only after the session's second photo. From then on, one
// that has grown to twice that size keeps growing (a leak), and is replaced.
// A plain value; used by one thread at a time.
class WorkerGrowth {
 public:
  // After a photo the worker cut out: `newSession` when it made its model's
  // session for this photo, `residentBytes` its size now (0 when unknown).
  void photoDone(bool newSession, qint64 residentBytes);

  // The size the worker levelled off at; 0 while its session is new.
  qint64 settledBytes() const { return settled_; }
  // Whether a worker of `residentBytes` has grown to more than twice the size
  // it levelled off at; never while it is settling.
  bool outgrown(qint64 residentBytes) const { return settled_ > 0 && residentBytes > 2 * settled_; }
  // True once for each time the size levels off: the moment to measure it.
  bool takeJustSettled();

 private:
  // Photos cut out since the latest session was made.
  int sessionPhotos_ = 0;
  qint64 settled_ = 0;
  bool justSettled_ = false;
};
