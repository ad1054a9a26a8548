#pragma once

#include <memory>
#include <vector>

#include "toolkit/widgets/widget.h"

namespace toolkit {

// A widget that wraps exactly one child and can be given another one.
class SingleChildWrapper {
 public:
  virtual ~SingleChildWrapper() = default;
  // A copy of this wrapper around `child`.
  virtual WidgetRef withChild(WidgetRef child) const = 0;
};

using WrapperRef = std::shared_ptr<const SingleChildWrapper>;

// Turns wrappers and a final child into a chain, the first wrapper outermost,
// each wrapper holding the next one. An empty list gives `child` itself.
WidgetRef nest(const std::vector<WrapperRef>& wrappers, WidgetRef child);

}  // namespace toolkit
