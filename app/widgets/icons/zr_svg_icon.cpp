/*
 * Turns a stored drawing into a picture widget: build settles line width and colour from the
 * options and the surrounding themes, withStrokeWidth rewrites the markup, and SvgPicture receives
 * the result with size and colour.
 */
#include "app/widgets/icons/zr_svg_icon.h"

#include <charconv>
#include <memory>

#include "app/widgets/icons/zr_svg_icon_theme.h"
#include "toolkit/material/icon_theme.h"
#include "toolkit/material/svg_picture.h"

using namespace toolkit;

QByteArray ZRSvgIcon::withStrokeWidth(std::string_view markup, double width) {
  constexpr std::string_view lucideWidth = R"(stroke-width="2")";
  QByteArray result(markup.data(), static_cast<qsizetype>(markup.size()));
  const std::size_t at = markup.find(lucideWidth);
  if (at == std::string_view::npos) return result;
  // The shortest form of a double takes at most 24 characters, so 32 leave room and the conversion
  // cannot run out of space.
  char digits[32];
  // Without a precision, to_chars writes the shortest text that reads back as `width`.
  const auto written = std::to_chars(std::begin(digits), std::end(digits), width);
  const QByteArray attribute =
      QByteArrayLiteral("stroke-width=\"") + QByteArray(digits, written.ptr - digits) + '"';
  return result.replace(static_cast<qsizetype>(at), static_cast<qsizetype>(lucideWidth.size()),
                        attribute);
}

WidgetRef ZRSvgIcon::build(BuildContext& context) const {
  const std::optional<ZRSvgIconThemeData> svgTheme = ZRSvgIconTheme::of(context);
  const IconThemeData ambient = IconTheme::of(context);
  // A theme that sets just a colour leaves the width at kStrokeWidth, since each part is optional
  // by itself.
  const double strokeWidth =
      svgTheme && svgTheme->strokeWidth ? *svgTheme->strokeWidth : kStrokeWidth;
  Color color = Colors::black;
  if (options_.color) {
    color = *options_.color;
  } else if (svgTheme && svgTheme->color) {
    color = *svgTheme->color;
  } else if (ambient.color) {
    color = *ambient.color;
  }
  return std::make_shared<SvgPicture>(withStrokeWidth(svg_.svg, strokeWidth), options_.size, color);
}
