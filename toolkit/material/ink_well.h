#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "toolkit/painting/border_radius.h"
#include "toolkit/painting/color.h"
#include "toolkit/qt/render_widgets.h"

namespace toolkit {

struct InkWellOptions {
  // Absent: the area shows no feedback and takes no taps.
  std::function<void()> onTap;
  // Space's own action while the area has the keyboard focus. Absent: Space
  // taps, as Enter does.
  std::function<void()> onSpace;
  // Esc while the area has the keyboard focus, taps or not. Absent: Esc goes
  // on to the area's parents.
  std::function<void()> onEscape;
  // Overlays while the pointer is over the area and while it is pressed.
  // Absent: a faint shade of the surrounding text colour.
  std::optional<Color> hoverColor;
  std::optional<Color> splashColor;
  // Shape of the feedback.
  std::optional<BorderRadius> borderRadius;
  bool circular = false;
  // A fill while the area has the keyboard focus; none (transparent) unless
  // set. Whatever it is, focus from the keyboard also gets a ring in the
  // surrounding text colour (FocusRing).
  Color focusColor = Colors::transparent;
  // Shown whole in a tooltip while the pointer rests on the area, and while
  // the area has the keyboard focus from the keyboard; none when empty.
  QString tooltip;
  // Takes the keyboard focus when it appears while nothing in its window has
  // it: the control that had it went away, as when a button opens a panel in
  // its own place. The ring shows when the keyboard leads.
  bool autofocus = false;
};

// A tap area around its child: a click (press and release inside), or Enter
// or Space while it has the keyboard focus, calls onTap, with a hover shade and a pressed shade as
// feedback and a pointing hand over it. The child is laid out filling the area.
class InkWell final : public SingleChildRenderWidget {
 public:
  InkWell(InkWellOptions options, WidgetRef child, KeyRef key = nullptr)
      : SingleChildRenderWidget(std::move(child), std::move(key)), options_(std::move(options)) {}
  const InkWellOptions& options() const { return options_; }
  std::unique_ptr<Element> createElement() const override;

 private:
  InkWellOptions options_;
};

}  // namespace toolkit
