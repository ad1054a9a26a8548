/*
 * Joins a border side and a corner radius; the caller chooses the colour.
 */
#include "app/widgets/zr_rounded_border_input.h"

toolkit::InputBorder ZRRoundedBorderInput(toolkit::Color color) {
  return toolkit::InputBorder::outline(toolkit::BorderSide{.color = color, .width = 1.0},
                                       toolkit::BorderRadius::circular(5.0));
}
