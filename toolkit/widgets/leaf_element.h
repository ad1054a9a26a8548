#pragma once

#include "toolkit/widgets/element.h"

namespace toolkit {

// An element without children.
class LeafElement : public Element {
 public:
  using Element::Element;
};

}  // namespace toolkit
