#pragma once

#include <QString>
#include <optional>

#include "toolkit/painting/color.h"
#include "toolkit/qt/render_widgets.h"

namespace toolkit {

// A glyph of an icon font.
struct IconData {
  char32_t codePoint = 0;
  QString fontFamily;
  friend bool operator==(const IconData&, const IconData&) = default;
};

struct IconOptions {
  // Absent: from the surrounding IconTheme, else 24.
  std::optional<double> size;
  // Absent: from the surrounding IconTheme, else black.
  std::optional<Color> color;
};

// One glyph of an icon font, centred in a size x size square, never mirrored.
class Icon final : public Widget {
 public:
  explicit Icon(IconData icon, IconOptions options = {}, KeyRef key = nullptr)
      : Widget(std::move(key)), icon_(std::move(icon)), options_(options) {}
  const IconData& icon() const { return icon_; }
  const IconOptions& options() const { return options_; }
  std::unique_ptr<Element> createElement() const override;

 private:
  IconData icon_;
  IconOptions options_;
};

}  // namespace toolkit
