#pragma once

#include <QString>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "app/tools/services/exif_session.h"

// The exiftools kept running for warm photos' EXIF steps: a step takes one
// that nobody uses, or a new one, and gives it back when done, so that the
// next photo's step skips Perl's start. They belong to no rembg worker: a
// photo's EXIF is copied while its worker cuts the next photo. Those kept
// end when it goes. Any thread.
class KeptExiftools {
 public:
  // At most this many are kept between steps; more are ended as they are
  // given back.
  static constexpr std::size_t kKept = 8;

  // A session of the exiftool at `exiftool` that nobody uses: a kept one,
  // or a new one (its exiftool starts with its first copy).
  std::unique_ptr<ExifSession> take(const QString& exiftool);
  // Keeps `session` for a later step.
  void giveBack(std::unique_ptr<ExifSession> session);
  // Ends every kept exiftool; those in use end when they are given back.
  void endAll();
  int keptCount() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::unique_ptr<ExifSession>> kept_;
  // Counts endAll calls: a session taken before the latest is not kept.
  quint64 generation_ = 0;
  // The sessions in use, and the count when each was taken.
  std::map<const ExifSession*, quint64> inUse_;
};
