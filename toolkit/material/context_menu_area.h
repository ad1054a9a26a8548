#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "toolkit/qt/render_widgets.h"

namespace toolkit {

// One entry of a context menu: a command, or (with `children`) a submenu.
// An entry without a command or children shows disabled.
struct ContextMenuItem {
  QString label;
  std::function<void()> onSelected;
  std::vector<ContextMenuItem> children;
  // Shown with a check mark.
  bool checked = false;
};

struct ContextMenuOptions {
  // Empty: the area opens no menu.
  std::vector<ContextMenuItem> items;
};

// Opens a menu of `items` over its child: at the pointer on a right click,
// and at the focused widget inside it on the Menu key or Shift+F10. The menu
// is the desktop's own popup, and does not block: the chosen command runs
// once it has closed. The child is laid out filling the area.
class ContextMenuArea final : public SingleChildRenderWidget {
 public:
  ContextMenuArea(ContextMenuOptions options, WidgetRef child, KeyRef key = nullptr)
      : SingleChildRenderWidget(std::move(child), std::move(key)), options_(std::move(options)) {}
  const ContextMenuOptions& options() const { return options_; }
  std::unique_ptr<Element> createElement() const override;

 private:
  ContextMenuOptions options_;
};

}  // namespace toolkit
