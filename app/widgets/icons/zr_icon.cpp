/*
 * Draws an icon from an SVG when one is listed for it, otherwise from a font glyph, and as an
 * empty box when neither can be used. A colour in the options wins over the icon colour of the
 * theme.
 */
#include "app/widgets/icons/zr_icon.h"

#include <memory>

#include "app/widgets/icons/zr_icon_fonts.h"
#include "app/widgets/icons/zr_icon_glyphs.h"
#include "app/widgets/icons/zr_lucide_icons_svg.h"
#include "app/widgets/icons/zr_svg_icon.h"
#include "toolkit/material/basic_boxes.h"
#include "toolkit/material/icon.h"
#include "toolkit/material/theme.h"

using namespace toolkit;

WidgetRef ZRIcon::build(BuildContext& context) const {
  const std::optional<Color> color =
      options_.color ? options_.color : Theme::of(context).iconTheme.color;
  if (const ZRLucideIconsSvg* svg = ZRLucideIcons::lookup(icon_)) {
    return std::make_shared<ZRSvgIcon>(*svg, ZRIconOptions{.color = color, .size = options_.size});
  }
  const ZRIconGlyphs::Row* glyph = ZRIconGlyphs::lookup(icon_);
  // Must come before the isLoaded() test, so that the test sees what this load achieved.
  if (glyph != nullptr) ZRIconFonts::ensureLoaded(ZRIconGlyphs::family(glyph->font));
  // The null test has to stay first, as the second half reads `glyph`. The box takes the icon's
  // size, so the layout keeps its place.
  if (glyph == nullptr || !ZRIconFonts::isLoaded(ZRIconGlyphs::family(glyph->font))) {
    return std::make_shared<SizedBox>(options_.size, options_.size);
  }
  return std::make_shared<Icon>(glyph->iconData(),
                                IconOptions{.size = options_.size, .color = color});
}
