#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "toolkit/material/basic_boxes.h"
#include "toolkit/material/container.h"
#include "toolkit/material/default_text_style.h"
#include "toolkit/material/dropdown_anchor.h"
#include "toolkit/material/dropdown_arrow.h"
#include "toolkit/material/flex.h"
#include "toolkit/material/indexed_stack.h"
#include "toolkit/material/theme.h"
#include "toolkit/widgets/stateless_widget.h"

namespace toolkit {

template <typename T>
struct DropdownMenuItem {
  T value;
  // Shown in the button while this item is selected.
  WidgetRef child;
  // Shown in the popup.
  QString label;
};

template <typename T>
struct DropdownButtonOptions {
  std::vector<DropdownMenuItem<T>> items;
  T value;
  // Absent: disabled. The button still shows the value but cannot open.
  std::function<void(const T&)> onChanged;
  // A line under the button.
  bool underline = true;
};

// The drop-down selector: shows the selected item's child and an arrow, as
// wide as its widest item; a click or the keyboard opens the list of items
// (see DropdownAnchor); choosing one calls onChanged. Disabled, everything
// in it is faded.
template <typename T>
class DropdownButton final : public StatelessWidget {
 public:
  explicit DropdownButton(DropdownButtonOptions<T> options, KeyRef key = nullptr)
      : StatelessWidget(std::move(key)), options_(std::move(options)) {}
  const DropdownButtonOptions<T>& options() const { return options_; }
  bool enabled() const { return static_cast<bool>(options_.onChanged); }

  WidgetRef build(BuildContext& context) const override {
    const ThemeData& theme = Theme::of(context);
    const ColorScheme& scheme = theme.colorScheme;
    DropdownAnchorOptions anchor;
    // Every item is laid out, the selected one shown: the button is as wide
    // as its widest item, so a new selection never moves anything.
    std::vector<WidgetRef> shown;
    for (std::size_t i = 0; i < options_.items.size(); ++i) {
      anchor.labels << options_.items[i].label;
      if (options_.items[i].value == options_.value) anchor.selectedIndex = static_cast<int>(i);
      shown.push_back(std::make_shared<Align>(Alignment::centerLeft(), options_.items[i].child));
    }
    if (enabled()) {
      anchor.onSelected = [items = options_.items, onChanged = options_.onChanged](int index) {
        onChanged(items[static_cast<std::size_t>(index)].value);
      };
    }
    // Enabled and disabled trees have the same shape, so switching keeps
    // every element and QWidget; only the colours change.
    const Color faded = scheme.onSurface.withOpacity(0.38);
    const Color arrow = enabled() ? scheme.onSurfaceVariant : faded;
    const Color line = enabled() ? scheme.onSurfaceVariant : faded;
    TextStyle text = DefaultTextStyle::of(context);
    if (!enabled()) text = text.merge(TextStyle{.color = faded});
    WidgetRef row = std::make_shared<DefaultTextStyle>(
        text, std::make_shared<Row>(
                  std::vector<WidgetRef>{std::make_shared<Expanded>(std::make_shared<IndexedStack>(
                                             anchor.selectedIndex, shown)),
                                         std::make_shared<DropdownArrow>(arrow)},
                  FlexOptions{.crossAxisAlignment = CrossAxisAlignment::center}));
    ContainerOptions box{.padding = EdgeInsets::symmetric(4, 0), .height = 48.0};
    if (options_.underline) {
      BoxDecoration decoration;
      decoration.border = Border{.bottom = BorderSide{.color = line, .width = 1.0}};
      box.decoration = decoration;
    }
    return std::make_shared<DropdownAnchor>(std::move(anchor),
                                            std::make_shared<Container>(box, row));
  }

 private:
  DropdownButtonOptions<T> options_;
};

}  // namespace toolkit
