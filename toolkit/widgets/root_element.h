#pragma once

#include "toolkit/widgets/element.h"

namespace toolkit {

// Holds the root of a widget tree; its one child is the application's widget.
class RootElement final : public Element {
 public:
  RootElement();
  ~RootElement() override;

  // Mounts (first call) or updates the tree to show `widget`.
  void show(WidgetRef widget);
  // Removes the whole tree.
  void clear();

  Element* child() const { return child_.get(); }
  void visitChildren(const std::function<void(Element&)>& visitor) override;

 protected:
  void performRebuild() override;

 private:
  WidgetRef content_;
  std::unique_ptr<Element> child_;
};

}  // namespace toolkit
