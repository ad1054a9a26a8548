#pragma once

#include <QByteArray>
#include <optional>

#include "toolkit/painting/color.h"
#include "toolkit/qt/render_widgets.h"

namespace toolkit {

// An SVG drawing from markup text, drawn at size x size. With a colour, it is
// drawn through a source-in filter: every painted pixel takes the colour,
// keeping the drawing's coverage (alpha).
class SvgPicture final : public Widget {
 public:
  SvgPicture(QByteArray markup, double size, std::optional<Color> color = std::nullopt,
             KeyRef key = nullptr)
      : Widget(std::move(key)), markup_(std::move(markup)), size_(size), color_(color) {}
  const QByteArray& markup() const { return markup_; }
  double size() const { return size_; }
  const std::optional<Color>& color() const { return color_; }
  std::unique_ptr<Element> createElement() const override;

 private:
  QByteArray markup_;
  double size_;
  std::optional<Color> color_;
};

}  // namespace toolkit
