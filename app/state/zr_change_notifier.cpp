/*
 * Puts listener calls off to a microtask, so they run after the code that changed the model;
 * alive_ covers destruction in between.
 */
#include "app/state/zr_change_notifier.h"

#include "toolkit/foundation/binding.h"
#include "toolkit/foundation/main_thread.h"

ZRChangeNotifier::ZRChangeNotifier() : alive_(std::make_shared<const bool>(true)) {}

ZRChangeNotifier::~ZRChangeNotifier() = default;

void ZRChangeNotifier::notifyListeners() {
  toolkit::requireMainThread("ZRChangeNotifier::notifyListeners");
  if (disposed) return;
  toolkit::Binding::instance().postMicrotask([this, alive = std::weak_ptr<const bool>(alive_)] {
    // The qualified call is needed: the virtual one would only post another microtask.
    if (alive.lock()) toolkit::ChangeNotifier::notifyListeners();
  });
}

void ZRChangeNotifier::dispose() {
  disposed = true;
  toolkit::ChangeNotifier::dispose();
}
