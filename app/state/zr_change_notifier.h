#pragma once

#include <memory>

#include "toolkit/widgets/change_notifier.h"

// The base of every model. Notifications are deferred: notifyListeners posts
// one microtask per call, which calls the listeners registered when it runs.
// A disposed notifier posts nothing. Main thread only: notifying from a worker
// aborts with a message naming the call.
class ZRChangeNotifier : public toolkit::ChangeNotifier {
 public:
  ZRChangeNotifier();
  ~ZRChangeNotifier() override;

  void notifyListeners() override;
  void dispose() override;

  // True from dispose() on, for good.
  bool disposed = false;

 private:
  // Lets a queued notification notice that its notifier was destroyed.
  std::shared_ptr<const bool> alive_;
};
