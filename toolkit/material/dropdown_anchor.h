#pragma once

#include <QStringList>
#include <functional>

#include "toolkit/qt/dropdown_popup.h"
#include "toolkit/qt/render_widgets.h"

namespace toolkit {

struct DropdownAnchorOptions {
  // The entries of the popup, in order.
  QStringList labels;
  int selectedIndex = -1;
  // Absent: the anchor never opens.
  std::function<void(int index)> onSelected;
};

// The clickable part of a drop-down selector: shows its child, and on a click
// (or Space, Enter, Alt+Down, F4 while it has the keyboard focus) opens the
// list of the labels just below itself, in the theme's popup colours, with
// the selected entry marked (see DropdownPopup). Choosing an entry calls
// onSelected with its index; closing the list otherwise calls nothing. Takes
// the focus by Tab or click and shows it with the theme's focus colour.
class DropdownAnchor final : public SingleChildRenderWidget {
 public:
  DropdownAnchor(DropdownAnchorOptions options, WidgetRef child, KeyRef key = nullptr)
      : SingleChildRenderWidget(std::move(child), std::move(key)), options_(std::move(options)) {}
  const DropdownAnchorOptions& options() const { return options_; }
  std::unique_ptr<Element> createElement() const override;

 private:
  DropdownAnchorOptions options_;
};

// The list a drop-down anchor has open now, or null.
DropdownPopup* openDropdownPopup();

}  // namespace toolkit
