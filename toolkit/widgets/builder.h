#pragma once

#include <functional>

#include "toolkit/widgets/stateless_widget.h"

namespace toolkit {

// Calls `builder` with its own position, so the content can look up what is
// published above this point.
class Builder final : public StatelessWidget {
 public:
  using BuildFunction = std::function<WidgetRef(BuildContext&)>;
  explicit Builder(BuildFunction builder, KeyRef key = nullptr)
      : StatelessWidget(std::move(key)), builder_(std::move(builder)) {}
  WidgetRef build(BuildContext& context) const override { return builder_(context); }

 private:
  BuildFunction builder_;
};

}  // namespace toolkit
