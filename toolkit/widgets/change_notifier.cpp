/*
 * Keeps callbacks in registration order and runs them synchronously from a copy of the list. The
 * id given to each registration ties an entry in that copy to the live list, even when one owner
 * has several entries.
 */
#include "toolkit/widgets/change_notifier.h"

#include <algorithm>
#include <stdexcept>

#include "toolkit/foundation/main_thread.h"

namespace toolkit {

void ChangeNotifier::addListener(const void* owner, std::function<void()> listener) {
  if (disposedBase_) throw std::logic_error("addListener on a disposed ChangeNotifier");
  listeners_.push_back({owner, std::move(listener), nextId_++});
}

void ChangeNotifier::removeListener(const void* owner) {
  auto it = std::find_if(listeners_.begin(), listeners_.end(),
                         [owner](const Entry& entry) { return entry.owner == owner; });
  if (it != listeners_.end()) listeners_.erase(it);
}

void ChangeNotifier::notifyListeners() {
  requireMainThread("ChangeNotifier::notifyListeners");
  // A snapshot: listeners added during the round wait for the next one, and a
  // listener removed during it is skipped.
  const std::vector<Entry> round = listeners_;
  for (const Entry& entry : round) {
    // Compares ids, not owners: an owner that removes and re-adds itself mid-round has a new id,
    // so its old entry is skipped.
    const bool stillRegistered = std::any_of(listeners_.begin(), listeners_.end(),
                                             [&](const Entry& e) { return e.id == entry.id; });
    if (stillRegistered) entry.callback();
  }
}

void ChangeNotifier::dispose() {
  // Called from a listener, this also silences the rest of the running round.
  listeners_.clear();
  disposedBase_ = true;
}

}  // namespace toolkit
