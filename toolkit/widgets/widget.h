#pragma once

#include <memory>

#include "toolkit/widgets/key.h"

namespace toolkit {

class Element;

// An immutable description of part of the user interface. Widgets are shared
// values (WidgetRef) and never change after construction; the element tree
// holds the living objects. Always create them with std::make_shared.
class Widget : public std::enable_shared_from_this<Widget> {
 public:
  explicit Widget(KeyRef key = nullptr) : key_(std::move(key)) {}
  virtual ~Widget() = default;
  Widget(const Widget&) = delete;
  Widget& operator=(const Widget&) = delete;

  const KeyRef& key() const { return key_; }

  // A new element for this widget. The element keeps the widget alive.
  virtual std::unique_ptr<Element> createElement() const = 0;

  // Whether an element showing `oldWidget` can switch to `newWidget` and keep
  // its state: same dynamic type and equal keys.
  static bool canUpdate(const Widget& oldWidget, const Widget& newWidget);

 protected:
  std::shared_ptr<const Widget> self() const { return shared_from_this(); }

 private:
  KeyRef key_;
};

using WidgetRef = std::shared_ptr<const Widget>;

}  // namespace toolkit
