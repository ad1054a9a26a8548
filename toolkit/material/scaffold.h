#pragma once

#include <optional>

#include "toolkit/painting/color.h"
#include "toolkit/widgets/element.h"
#include "toolkit/widgets/stateful_widget.h"

namespace toolkit {

struct ScaffoldOptions {
  // On top. A PreferredSizeWidget gets exactly its preferred height; any
  // other widget its natural height.
  WidgetRef appBar;
  // Below the bar, taking the rest.
  WidgetRef body;
  // Absent: the theme's scaffold background.
  std::optional<Color> backgroundColor;
};

// The page frame: app bar on top, body below, on the theme's background, with
// the theme's body text style for the content. Stateful, so that a global key
// can reach and keep it.
class Scaffold final : public StatefulWidget {
 public:
  explicit Scaffold(ScaffoldOptions options, KeyRef key = nullptr)
      : StatefulWidget(std::move(key)), options_(std::move(options)) {}
  const ScaffoldOptions& options() const { return options_; }
  std::unique_ptr<State> createState() const override;

 private:
  ScaffoldOptions options_;
};

class ScaffoldState final : public StateOf<Scaffold> {
 public:
  WidgetRef build(BuildContext& context) override;
};

}  // namespace toolkit
