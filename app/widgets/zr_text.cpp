/*
 * Lays the widget's own style over the default found at `context`, then wraps the resulting Text
 * in a ZRDisabled whose flag is constantly false.
 */
#include "app/widgets/zr_text.h"

#include "app/widgets/zr_disabled.h"
#include "toolkit/material/default_text_style.h"
#include "toolkit/material/text.h"

toolkit::WidgetRef ZRText::build(toolkit::BuildContext& context) const {
  const toolkit::TextStyle merged = toolkit::DefaultTextStyle::of(context).merge(style);
  return std::make_shared<ZRDisabled>(
      false, std::make_shared<toolkit::Text>(text, toolkit::TextOptions{.style = merged},
                                             toolkit::valueKey(false)));
}
