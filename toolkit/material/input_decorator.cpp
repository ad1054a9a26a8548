/*
 * Resolves an input's border, label style and padding from its decoration, the theme and built-in
 * defaults, and passes the result to a DecoratorWidget in one setFrame call. Borders are resolved
 * in two rounds: themeBorder settles what the theme or the toolkit offers, and effectiveBorder
 * lets the decoration override that. Focus comes in as an option from the widget's creator;
 * nothing here listens for it.
 */
#include "toolkit/material/input_decorator.h"

#include "toolkit/material/default_text_style.h"
#include "toolkit/material/theme.h"
#include "toolkit/qt/decorator_widget.h"
#include "toolkit/qt/qt_conversions.h"

namespace toolkit {

InputBorder effectiveBorder(const InputDecoration& decoration, bool isFocused,
                            const InputBorder& fallback) {
  // Disabled is tested first, so a disabled input that is also focused uses its disabled border.
  const std::optional<InputBorder>& own = !decoration.enabled ? decoration.disabledBorder
                                          : isFocused         ? decoration.focusedBorder
                                                              : decoration.enabledBorder;
  if (own) return *own;
  // The decoration's general border beats anything from the theme. With only `border` set here and
  // a focusedBorder in the theme, a focused input draws `border`, since the theme's choice arrives
  // as `fallback`.
  if (decoration.border) return *decoration.border;
  return fallback;
}

namespace {

// The toolkit's border when neither the decoration nor the theme sets one: an
// underline in the scheme's on-surface-variant colour (the primary colour
// while focused).
InputBorder themeBorder(const ThemeData& theme, const InputDecoration& decoration, bool isFocused) {
  const InputDecorationTheme& defaults = theme.inputDecorationTheme;
  // The same order as in effectiveBorder, applied to the theme, so the underline below is reached
  // only when the theme has neither the state's border nor a general one.
  const std::optional<InputBorder>& themed = !decoration.enabled ? defaults.disabledBorder
                                             : isFocused         ? defaults.focusedBorder
                                                                 : defaults.enabledBorder;
  if (themed) return *themed;
  if (defaults.border) return *defaults.border;
  InputBorder underline;
  underline.kind = InputBorder::Kind::underline;
  underline.borderSide.color =
      isFocused ? theme.colorScheme.primary : theme.colorScheme.onSurfaceVariant;
  underline.borderSide.width = isFocused ? 2.0 : 1.0;
  return underline;
}

class InputDecoratorElement final : public SingleChildRenderElement {
 public:
  using SingleChildRenderElement::SingleChildRenderElement;

 protected:
  QWidget* createQWidget() override { return new DecoratorWidget(); }
  void updateQWidget(const Widget*) override {
    const auto& decorator = static_cast<const InputDecorator&>(widget());
    const InputDecoration& decoration = decorator.decoration();
    const ThemeData& theme = Theme::of(*this);
    const bool focused = decorator.options().isFocused;
    const InputBorder border =
        effectiveBorder(decoration, focused, themeBorder(theme, decoration, focused));

    // Layers the label from general to specific: surrounding text, the theme's small body style,
    // the state colour, the theme's label style, the decoration's own. The state colour is set
    // before the last two merges so that a colour given in either label style replaces it, also
    // while focused.
    TextStyle label = DefaultTextStyle::of(*this).merge(theme.textTheme.bodySmall);
    label.color = focused ? theme.colorScheme.primary : theme.colorScheme.onSurfaceVariant;
    label = label.merge(theme.inputDecorationTheme.labelStyle).merge(decoration.labelStyle);

    // Padding is taken whole from the first source that has one; sides are not mixed between
    // sources.
    const EdgeInsets padding = decoration.contentPadding.value_or(
        theme.inputDecorationTheme.contentPadding.value_or(EdgeInsets::only(12, 8, 12, 8)));
    // An absent label is passed as an empty string.
    static_cast<DecoratorWidget&>(*qwidget())
        .setFrame(border, decoration.labelText.value_or(QString()), toQFont(label),
                  toQColor(label.color.value_or(Colors::black)), padding);
  }
  void placeChildren(const std::vector<QWidget*>& children) override {
    static_cast<DecoratorWidget&>(*qwidget())
        .decoratorLayout()
        .setChild(children.empty() ? nullptr : children.front());
  }
};

}  // namespace

std::unique_ptr<Element> InputDecorator::createElement() const {
  return std::make_unique<InputDecoratorElement>(self());
}

}  // namespace toolkit
