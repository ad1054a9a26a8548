#pragma once

#include <functional>
#include <vector>

namespace toolkit {

// Something that tells listeners about changes. A listener is registered
// under an owner token (usually the registering object's address) so that the
// same owner can remove it later without keeping the callback.
class Listenable {
 public:
  virtual ~Listenable() = default;
  virtual void addListener(const void* owner, std::function<void()> listener) = 0;
  // Removes the first listener registered under `owner`; no-op when none.
  virtual void removeListener(const void* owner) = 0;
};

// The change-notification base: a registry of listeners with notify and
// dispose. notifyListeners calls every listener registered at that moment, in
// registration order, synchronously; a listener removed during the round is
// not called. After dispose the registry is empty for good and adding throws.
// Main thread only; notifyListeners checks its thread in every build.
class ChangeNotifier : public Listenable {
 public:
  ChangeNotifier() = default;
  ~ChangeNotifier() override = default;
  ChangeNotifier(const ChangeNotifier&) = delete;
  ChangeNotifier& operator=(const ChangeNotifier&) = delete;

  void addListener(const void* owner, std::function<void()> listener) override;
  void removeListener(const void* owner) override;
  bool hasListeners() const { return !listeners_.empty(); }

  virtual void notifyListeners();
  virtual void dispose();

 private:
  struct Entry {
    const void* owner;
    std::function<void()> callback;
    unsigned long long id;
  };
  std::vector<Entry> listeners_;
  unsigned long long nextId_ = 0;
  bool disposedBase_ = false;
};

}  // namespace toolkit
