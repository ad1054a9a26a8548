#pragma once

#include <memory>

#include "toolkit/material/theme_data.h"
#include "toolkit/widgets/element.h"
#include "toolkit/widgets/stateful_widget.h"

namespace toolkit {

// A Theme that moves to a new description gradually: when `data` changes, the
// published description is the lerp from the one shown at that moment to the
// new one, advanced every frame over `durationMs` (linear), ending exactly on
// the new description. A duration of 0 switches at once.
class AnimatedTheme final : public StatefulWidget {
 public:
  AnimatedTheme(std::shared_ptr<const ThemeData> data, WidgetRef child, int durationMs = 200,
                KeyRef key = nullptr)
      : StatefulWidget(std::move(key)),
        data_(std::move(data)),
        child_(std::move(child)),
        durationMs_(durationMs) {}

  const std::shared_ptr<const ThemeData>& data() const { return data_; }
  const WidgetRef& child() const { return child_; }
  int durationMs() const { return durationMs_; }
  std::unique_ptr<State> createState() const override;

 private:
  std::shared_ptr<const ThemeData> data_;
  WidgetRef child_;
  int durationMs_;
};

class AnimatedThemeState final : public StateOf<AnimatedTheme> {
 public:
  void initState() override;
  void didUpdateWidget(const Widget& oldWidget) override;
  void dispose() override;
  WidgetRef build(BuildContext& context) override;

  // What is published now.
  const std::shared_ptr<const ThemeData>& shown() const { return shown_; }
  bool animating() const { return animating_; }

 private:
  void scheduleTick();
  void tick(qint64 frameTimeMs);

  std::shared_ptr<const ThemeData> from_;
  std::shared_ptr<const ThemeData> shown_;
  qint64 startMs_ = -1;
  bool animating_ = false;
  // Lets a queued frame callback see that this state is gone.
  std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
};

}  // namespace toolkit
