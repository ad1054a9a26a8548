#pragma once

#include <QString>

#include "toolkit/material/input_decoration.h"
#include "toolkit/painting/color.h"
#include "toolkit/widgets/element.h"

// The decoration of the kit's labelled frames: enabled border rounded in
// `color`; general border in `color` on a light theme and near-white
// 0xFFFAFAFA on a dark one; the label in `color` (light) or 0xFFDCDCDC
// (dark) at size 14. Reads the theme at `context`.
toolkit::InputDecoration ZRRoundedBorderInputDecoration(toolkit::Color color,
                                                        toolkit::BuildContext& context,
                                                        const QString& label);
