#pragma once

#include <QByteArray>
#include <string_view>

#include "app/widgets/icons/zr_icon_options.h"
#include "app/widgets/icons/zr_lucide_icons_svg.h"
#include "toolkit/widgets/stateless_widget.h"

// Draws one drawing of the vector table at size x size, with lines thinner
// than Lucide's (1.6 units of the 24-unit view box instead of 2), in one colour:
// the options' colour, else the colour of a ZRSvgIconTheme above, else the
// ambient icon colour (IconTheme), else black. The markup's own black only marks
// what is drawn: the picture goes through a source-in filter in that colour.
// Main thread only, like every widget.
class ZRSvgIcon final : public toolkit::StatelessWidget {
 public:
  // The line width of vector icons, in view-box units.
  static constexpr double kStrokeWidth = 1.6;

  explicit ZRSvgIcon(ZRLucideIconsSvg svg, ZRIconOptions options = {},
                     toolkit::KeyRef key = nullptr)
      : StatelessWidget(std::move(key)), svg_(svg), options_(options) {}

  const ZRLucideIconsSvg& svg() const { return svg_; }
  const ZRIconOptions& options() const { return options_; }

  toolkit::WidgetRef build(toolkit::BuildContext& context) const override;

  // `markup` with its first `stroke-width="2"` replaced by the same attribute
  // carrying `width` in its shortest decimal form (1.6 gives
  // `stroke-width="1.6"`); unchanged when there is none.
  static QByteArray withStrokeWidth(std::string_view markup, double width);

 private:
  ZRLucideIconsSvg svg_;
  ZRIconOptions options_;
};
