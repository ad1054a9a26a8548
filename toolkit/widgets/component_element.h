#pragma once

#include "toolkit/widgets/element.h"

namespace toolkit {

// An element whose one child comes from a build function. A build that throws
// is reported as an unhandled failure and shows an ErrorWidget instead.
class ComponentElement : public Element {
 public:
  using Element::Element;

  void visitChildren(const std::function<void(Element&)>& visitor) override;
  Element* child() const { return child_.get(); }

 protected:
  virtual WidgetRef build() = 0;
  void performRebuild() override;

 private:
  std::unique_ptr<Element> child_;
};

}  // namespace toolkit
