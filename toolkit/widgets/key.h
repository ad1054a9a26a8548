#pragma once

#include <memory>
#include <typeinfo>

namespace toolkit {

class Element;
class State;

// Identifies a widget among its siblings: an element and its state are kept
// across rebuilds only when the new widget has the same type and an equal key.
class Key {
 public:
  virtual ~Key() = default;
  virtual bool equals(const Key& other) const = 0;
};

using KeyRef = std::shared_ptr<const Key>;

// Both absent, or both present and equal.
bool keysEqual(const KeyRef& a, const KeyRef& b);

// Equal when the values (and their types) are equal.
template <typename T>
class ValueKey final : public Key {
 public:
  explicit ValueKey(T value) : value_(std::move(value)) {}
  const T& value() const { return value_; }
  bool equals(const Key& other) const override {
    const auto* same = dynamic_cast<const ValueKey<T>*>(&other);
    return same && same->value_ == value_;
  }

 private:
  T value_;
};

template <typename T>
KeyRef valueKey(T value) {
  return std::make_shared<const ValueKey<T>>(std::move(value));
}

// Equal only to itself. While a widget carrying it is mounted, the key finds
// that widget's element and state from anywhere. Main thread only.
class GlobalKey final : public Key {
 public:
  bool equals(const Key& other) const override { return &other == this; }

  // The mounted element whose widget carries this key, or null.
  Element* currentElement() const;
  // That element's state when it is a stateful one, or null.
  State* currentState() const;
  template <typename S>
  S* currentStateAs() const {
    return dynamic_cast<S*>(currentState());
  }
};

inline std::shared_ptr<const GlobalKey> makeGlobalKey() {
  return std::make_shared<const GlobalKey>();
}

}  // namespace toolkit
