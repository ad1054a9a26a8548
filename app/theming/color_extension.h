#pragma once

#include <QString>

#include "app/theming/colors.h"
#include "toolkit/painting/color.h"

// Colour arithmetic on the toolkit's colour value, through the colours
// library: darker and lighter shades, greys, black or white for text over a
// fill, and a stable colour for a text. Reads 8-bit channels as the toolkit
// colour defines them. Pure; any thread.
namespace ColorExtension {

// `color` darkened or lightened by `amount` on a 0..255 scale. The amount is
// first turned into a whole percentage (amount / 255 * 100, rounded), and that
// percentage is what the colours library's darken/lighten moves the lightness
// by, in 255ths: 75 moves it by 29/255, 200 by 78/255. Keeps the alpha.
toolkit::Color darken(toolkit::Color color, int amount);
toolkit::Color lighten(toolkit::Color color, int amount);

// The 8-bit red, green, blue and alpha of `color`.
RGB toRGB(toolkit::Color color);

// The grey of equal perceived brightness (RGB::monochrome); keeps the alpha.
toolkit::Color monochrome(toolkit::Color color);

// Opaque white or black, whichever reads better over `color`
// (RGB::mostContrastingBlackOrWhite).
toolkit::Color mostContrastingBlackOrWhite(toolkit::Color color);

// An opaque colour derived from `text`: a Java-style 64-bit hash over its
// UTF-16 code units (hash * 31 + unit, wrapping), its magnitude modulo 2^24
// split into red (bits 16-23), blue (bits 8-15) and green (bits 0-7). The same
// text always gives the same colour; the empty text gives black.
toolkit::Color fromText(const QString& text);

}  // namespace ColorExtension

// Operations on the colours library's RGB record.
namespace RgbExtension {

// The toolkit colour with these 8-bit channels (each masked with 0xFF).
toolkit::Color toColor(const RGB& rgb);

}  // namespace RgbExtension
