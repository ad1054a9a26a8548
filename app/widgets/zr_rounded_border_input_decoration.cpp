/*
 * Turns the caller's colour and label into one input decoration. The theme's brightness is read
 * once, so the general border and the label switch together, and fields not set here keep
 * InputDecoration's defaults.
 */
#include "app/widgets/zr_rounded_border_input_decoration.h"

#include "app/widgets/zr_rounded_border_input.h"
#include "toolkit/material/theme.h"

toolkit::InputDecoration ZRRoundedBorderInputDecoration(toolkit::Color color,
                                                        toolkit::BuildContext& context,
                                                        const QString& label) {
  const bool light =
      toolkit::Theme::of(context).colorScheme.brightness == toolkit::Brightness::light;
  toolkit::InputDecoration decoration;
  // Independent of brightness: a dark theme keeps the caller's colour on this border.
  decoration.enabledBorder = ZRRoundedBorderInput(color);
  decoration.border = ZRRoundedBorderInput(light ? color : toolkit::Color(0xFFFAFAFA));
  decoration.labelText = label;
  decoration.labelStyle =
      toolkit::TextStyle{.color = light ? color : toolkit::Color(0xFFDCDCDC), .fontSize = 14.0};
  return decoration;
}
