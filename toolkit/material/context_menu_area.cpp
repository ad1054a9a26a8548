/*
 * Connects the declarative menu description to the Qt widget that hosts the menu. The element
 * creates one host, and each update converts the whole item tree into the host's own entries and
 * replaces the previous ones. The child goes into the host's layout separately, so new items do
 * not disturb it.
 */
#include "toolkit/material/context_menu_area.h"

#include "toolkit/qt/context_menu_host.h"

namespace toolkit {
namespace {

// Recurses once per submenu level; an item without children yields an empty list, which ends the
// recursion.
std::vector<ContextMenuHost::Entry> entriesOf(const std::vector<ContextMenuItem>& items) {
  std::vector<ContextMenuHost::Entry> entries;
  entries.reserve(items.size());
  for (const ContextMenuItem& item : items) {
    entries.push_back({.label = item.label,
                       .onSelected = item.onSelected,
                       .children = entriesOf(item.children),
                       .checked = item.checked});
  }
  return entries;
}

class ContextMenuAreaElement final : public SingleChildRenderElement {
 public:
  using SingleChildRenderElement::SingleChildRenderElement;

 protected:
  QWidget* createQWidget() override { return new ContextMenuHost(); }
  void updateQWidget(const Widget*) override {
    const auto& area = static_cast<const ContextMenuArea&>(widget());
    static_cast<ContextMenuHost&>(*qwidget()).setEntries(entriesOf(area.options().items));
  }
  void placeChildren(const std::vector<QWidget*>& children) override {
    // Without a child the layout is given null, so a child set earlier does not stay in place.
    static_cast<ContextMenuHost&>(*qwidget())
        .hostLayout()
        .setChild(children.empty() ? nullptr : children.front());
  }
};

}  // namespace

std::unique_ptr<Element> ContextMenuArea::createElement() const {
  return std::make_unique<ContextMenuAreaElement>(self());
}

}  // namespace toolkit
