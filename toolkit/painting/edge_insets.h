#pragma once

#include <iosfwd>
#include <optional>

namespace toolkit {

// Space on the four sides of a box, in logical pixels. Immutable value.
struct EdgeInsets {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;

  static constexpr EdgeInsets all(double value) { return {value, value, value, value}; }
  static constexpr EdgeInsets symmetric(double vertical, double horizontal) {
    return {horizontal, vertical, horizontal, vertical};
  }
  static constexpr EdgeInsets only(double left, double top, double right, double bottom) {
    return {left, top, right, bottom};
  }
  static constexpr EdgeInsets zero() { return {}; }

  double horizontal() const { return left + right; }
  double vertical() const { return top + bottom; }

  // Every side multiplied by `factor`.
  EdgeInsets scaled(double factor) const;

  // Side by side; an absent end counts as zero insets, both absent give absent.
  static EdgeInsets lerp(const EdgeInsets& a, const EdgeInsets& b, double t);
  static std::optional<EdgeInsets> lerp(const std::optional<EdgeInsets>& a,
                                        const std::optional<EdgeInsets>& b, double t);

  friend bool operator==(const EdgeInsets&, const EdgeInsets&) = default;
};

std::ostream& operator<<(std::ostream& os, const EdgeInsets& insets);

}  // namespace toolkit
