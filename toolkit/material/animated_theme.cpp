/*
 * Blends the published theme towards a changed description, one frame at a time. An update stores
 * the description on screen as the start, each tick computes the next lerp and calls setState, and
 * build wraps the result in a Theme above the child.
 */
#include "toolkit/material/animated_theme.h"

#include "toolkit/foundation/binding.h"
#include "toolkit/material/theme.h"

namespace toolkit {

std::unique_ptr<State> AnimatedTheme::createState() const {
  return std::make_unique<AnimatedThemeState>();
}

void AnimatedThemeState::initState() {
  shown_ = widget().data();
}

void AnimatedThemeState::didUpdateWidget(const Widget& oldWidget) {
  const auto& old = static_cast<const AnimatedTheme&>(oldWidget);
  // Comparing pointers first avoids the deep comparison; equal descriptions leave a running blend
  // alone.
  if (old.data() == widget().data() || *old.data() == *widget().data()) return;
  if (widget().durationMs() <= 0) {
    shown_ = widget().data();
    animating_ = false;
    return;
  }
  // From whatever is on screen now, so a change during a change stays smooth.
  from_ = shown_;
  // -1 makes the next tick take its own frame time as the start, so that tick has t = 0.
  startMs_ = -1;
  if (!animating_) {
    animating_ = true;
    scheduleTick();
  }
}

void AnimatedThemeState::dispose() {
  animating_ = false;
}

void AnimatedThemeState::scheduleTick() {
  Binding::instance().scheduleFrameCallback(
      [this, alive = std::weak_ptr<const bool>(alive_)](qint64 frameTimeMs) {
        // An expired alive_ means the state is destroyed, so `this` must not be touched.
        if (alive.lock()) tick(frameTimeMs);
      });
}

void AnimatedThemeState::tick(qint64 frameTimeMs) {
  if (!animating_ || !mounted()) return;
  if (startMs_ < 0) startMs_ = frameTimeMs;
  // With 200 ms, a frame 50 ms after the start gives t = 0.25.
  const double t =
      std::min(1.0, static_cast<double>(frameTimeMs - startMs_) / widget().durationMs());
  if (t >= 1.0) {
    shown_ = widget().data();
    animating_ = false;
  } else {
    shown_ = std::make_shared<const ThemeData>(ThemeData::lerp(*from_, *widget().data(), t));
    scheduleTick();
  }
  setState();
}

WidgetRef AnimatedThemeState::build(BuildContext&) {
  return std::make_shared<Theme>(shown_, widget().child());
}

}  // namespace toolkit
