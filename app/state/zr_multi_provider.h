#pragma once

#include <functional>
#include <vector>

#include "toolkit/widgets/nested.h"
#include "toolkit/widgets/stateless_widget.h"

// Stacks providers around one piece of content, the first listed outermost:
// a provider's create can read the providers listed before it, and the
// content (made by `builder`, always given a null child) can read them all.
// An empty list publishes a NullProvider instead. On removal the content goes
// first, then the providers from the last listed to the first.
class ZRMultiProvider final : public toolkit::StatelessWidget {
 public:
  using BuilderFn =
      std::function<toolkit::WidgetRef(toolkit::BuildContext&, const toolkit::WidgetRef& child)>;

  ZRMultiProvider(std::vector<toolkit::WrapperRef> providers, BuilderFn builder,
                  toolkit::KeyRef key = nullptr);

  toolkit::WidgetRef build(toolkit::BuildContext& context) const override;

 private:
  std::vector<toolkit::WrapperRef> providers_;
  BuilderFn builder_;
};
