/*
 * Wraps disabled content in an opacity and an input blocker.
 */
#include "app/widgets/zr_disabled.h"

#include "toolkit/material/basic_boxes.h"

toolkit::WidgetRef ZRDisabled::build(toolkit::BuildContext& context) const {
  // Looked up before the early return, so enabled widgets depend on it too.
  const auto* published = context.dependOnInheritedWidgetOfExactType<ZRDisabledOpacity>();
  if (!disabled) return child;
  return std::make_shared<toolkit::IgnorePointer>(
      std::make_shared<toolkit::Opacity>(published ? published->opacity : 0.38, child));
}
