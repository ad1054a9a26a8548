#pragma once

#include <QImage>
#include <optional>

#include "toolkit/painting/color.h"
#include "toolkit/qt/render_widgets.h"

namespace toolkit {

// The two colours of the board drawn under an image's transparent parts, and
// the side of a square, logical pixels.
struct Checkerboard {
  Color light;
  Color dark;
  double cell = 8;
};

struct RawImageOptions {
  QImage image;
  // Absent: nothing under the image.
  std::optional<Checkerboard> checkerboard;
};

// An image already in memory, as large as fits in the space given, keeping
// its shape, centred. An empty image paints nothing. It takes the space it
// is given.
class RawImage final : public Widget {
 public:
  explicit RawImage(RawImageOptions options, KeyRef key = nullptr)
      : Widget(std::move(key)), options_(std::move(options)) {}
  const RawImageOptions& options() const { return options_; }
  std::unique_ptr<Element> createElement() const override;

 private:
  RawImageOptions options_;
};

}  // namespace toolkit
