#include "app/src/warm/worker_growth.h"

namespace {

// The photo of a session after which its size counts as levelled off.
constexpr int kSettlingPhotos = 2;

}  // namespace

void WorkerGrowth::photoDone(bool newSession, qint64 residentBytes) {
  if (newSession) {
    sessionPhotos_ = 0;
    settled_ = 0;
    justSettled_ = false;
  }
  ++sessionPhotos_;
  if (settled_ == 0 && sessionPhotos_ >= kSettlingPhotos && residentBytes > 0) {
    settled_ = residentBytes;
    justSettled_ = true;
  }
}

bool WorkerGrowth::takeJustSettled() {
  const bool settled = justSettled_;
  justSettled_ = false;
  return settled;
}
