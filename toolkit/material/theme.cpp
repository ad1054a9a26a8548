/*
 * Looks up the theme description for an element, using one shared light description when no Theme
 * is found.
 */
#include "toolkit/material/theme.h"

namespace toolkit {
namespace {
const std::shared_ptr<const ThemeData>& fallback() {
  static const std::shared_ptr<const ThemeData> light =
      std::make_shared<const ThemeData>(ThemeData::light());
  return light;
}
}  // namespace

const ThemeData& Theme::of(Element& context) {
  // The Theme or the static fallback still owns the description after this temporary pointer is
  // gone.
  return *refOf(context);
}

std::shared_ptr<const ThemeData> Theme::refOf(Element& context) {
  const auto* found = context.dependOnInheritedWidgetOfExactType<Theme>();
  return found ? found->data_ : fallback();
}

}  // namespace toolkit
