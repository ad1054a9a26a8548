#pragma once

#include "toolkit/widgets/change_notifier.h"

namespace toolkit {

// The observable value cell: holds one value and notifies its listeners when a
// new value differs from the old one. Main thread only.
template <typename T>
class ValueNotifier : public ChangeNotifier {
 public:
  explicit ValueNotifier(T value) : value_(std::move(value)) {}

  const T& value() const { return value_; }
  void setValue(T value) {
    if (value == value_) return;
    value_ = std::move(value);
    notifyListeners();
  }

 private:
  T value_;
};

}  // namespace toolkit
