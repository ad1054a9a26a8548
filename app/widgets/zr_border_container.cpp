/*
 * Frames the child by handing it to the toolkit's input decorator with the rounded border
 * decoration.
 */
#include "app/widgets/zr_border_container.h"

#include "app/widgets/zr_disabled.h"
#include "app/widgets/zr_rounded_border_input_decoration.h"
#include "toolkit/material/input_decorator.h"
#include "toolkit/material/theme.h"

toolkit::WidgetRef ZRBorderContainer::build(toolkit::BuildContext& context) const {
  const toolkit::Color primary = toolkit::Theme::of(context).colorScheme.primary;
  // With false, ZRDisabled passes the decorator through, neither faded nor deaf to input.
  return std::make_shared<ZRDisabled>(
      false, std::make_shared<toolkit::InputDecorator>(
                 ZRRoundedBorderInputDecoration(primary, context, label), child));
}
