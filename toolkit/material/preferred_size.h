#pragma once

#include <optional>

namespace toolkit {

// A widget that tells a page frame how much room to reserve for it. Absent
// extents are unbounded (take what is offered).
class PreferredSizeWidget {
 public:
  virtual ~PreferredSizeWidget() = default;
  struct Size {
    std::optional<double> width;
    std::optional<double> height;
  };
  virtual Size preferredSize() const = 0;
};

}  // namespace toolkit
