#pragma once

#include <optional>

#include "toolkit/painting/color.h"
#include "toolkit/widgets/stateless_widget.h"

namespace toolkit {

struct ScaffoldOptions {
  // On top, at its own height.
  WidgetRef appBar;
  // Below the bar, taking the rest.
  WidgetRef body;
  // Absent: the theme's scaffold background.
  std::optional<Color> backgroundColor;
};

// The page frame: app bar on top, body below, on the theme's background, with
// the theme's body text style for the content.
class Scaffold final : public StatelessWidget {
 public:
  explicit Scaffold(ScaffoldOptions options, KeyRef key = nullptr)
      : StatelessWidget(std::move(key)), options_(std::move(options)) {}
  const ScaffoldOptions& options() const { return options_; }
  WidgetRef build(BuildContext& context) const override;

 private:
  ScaffoldOptions options_;
};

}  // namespace toolkit
