#include "app/src/warm/kept_exiftools.h"

#include <algorithm>

std::unique_ptr<ExifSession> KeptExiftools::take(const QString& exiftool) {
  std::unique_ptr<ExifSession> session;
  {
    const std::lock_guard lock(mutex_);
    const auto found = std::find_if(kept_.begin(), kept_.end(), [&](const auto& candidate) {
      return candidate->exiftool() == exiftool;
    });
    if (found != kept_.end()) {
      session = std::move(*found);
      kept_.erase(found);
    }
  }
  if (!session) session = std::make_unique<ExifSession>(exiftool);
  const std::lock_guard lock(mutex_);
  inUse_[session.get()] = generation_;
  return session;
}

void KeptExiftools::giveBack(std::unique_ptr<ExifSession> session) {
  if (!session) return;
  {
    const std::lock_guard lock(mutex_);
    const auto taken = inUse_.find(session.get());
    const bool current = taken != inUse_.end() && taken->second == generation_;
    if (taken != inUse_.end()) inUse_.erase(taken);
    if (current && kept_.size() < kKept) {
      // The next step's thread holds it.
      session->handOver();
      kept_.push_back(std::move(session));
      return;
    }
  }
  // Ended outside the lock: an exiftool takes a moment to end.
  session.reset();
}

void KeptExiftools::endAll() {
  std::vector<std::unique_ptr<ExifSession>> ending;
  {
    const std::lock_guard lock(mutex_);
    ending.swap(kept_);
    ++generation_;
  }
}

int KeptExiftools::keptCount() const {
  const std::lock_guard lock(mutex_);
  return static_cast<int>(kept_.size());
}
