#pragma once

#include <QColor>
#include <QFont>
#include <QMargins>
#include <QPainterPath>
#include <QRectF>

#include "toolkit/painting/border_radius.h"
#include "toolkit/painting/box_decoration.h"
#include "toolkit/painting/color.h"
#include "toolkit/painting/edge_insets.h"
#include "toolkit/painting/text_style.h"

class QPainter;

namespace toolkit {

// Our painting values as Qt's. The one place where colour, font and geometry
// cross over to Qt.
QColor toQColor(const Color& color);
// Fractional insets in whole pixels, by the one rule every box follows: on
// each axis the sum of the two sides is rounded (halves away from zero) and
// split so that the content stays centred to within half a pixel. Convert
// insets that add up (a margin and a padding) as one sum, not side by side.
QMargins toQMargins(const EdgeInsets& insets);
// Family, pixel size, weight, italic, letter and word spacing and the
// decoration's lines of a resolved style; absent properties keep Qt's
// defaults. The decoration's colour is not part of a font: see
// decorationQColor.
QFont toQFont(const TextStyle& style);
// The colour of a resolved style's decoration lines: its own, else the text's
// (black without either).
QColor decorationQColor(const TextStyle& style);
// A rectangle with each corner rounded by its own radius.
QPainterPath roundedRectPath(const QRectF& rect, const BorderRadius& radius);
// Fills and strokes `decoration` into `rect`.
void paintDecoration(QPainter& painter, const QRectF& rect, const BoxDecoration& decoration);

}  // namespace toolkit
