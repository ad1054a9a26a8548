#pragma once

#include <QStringList>
#include <functional>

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
// opens a popup menu of the labels just below itself, in the theme's popup
// colours, with the selected entry checked. Choosing an entry calls
// onSelected with its index.
class DropdownAnchor final : public SingleChildRenderWidget {
 public:
  DropdownAnchor(DropdownAnchorOptions options, WidgetRef child, KeyRef key = nullptr)
      : SingleChildRenderWidget(std::move(child), std::move(key)), options_(std::move(options)) {}
  const DropdownAnchorOptions& options() const { return options_; }
  std::unique_ptr<Element> createElement() const override;

 private:
  DropdownAnchorOptions options_;
};

// The popup menu a drop-down anchor has open now, or null.
QWidget* openDropdownPopup();

}  // namespace toolkit
