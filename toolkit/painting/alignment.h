#pragma once

#include <Qt>

namespace toolkit {

// A point within a box: x and y from -1 (left/top) through 0 (centre) to 1
// (right/bottom). Immutable value.
struct Alignment {
  double x = 0;
  double y = 0;

  static constexpr Alignment topLeft() { return {-1, -1}; }
  static constexpr Alignment topCenter() { return {0, -1}; }
  static constexpr Alignment topRight() { return {1, -1}; }
  static constexpr Alignment centerLeft() { return {-1, 0}; }
  static constexpr Alignment center() { return {0, 0}; }
  static constexpr Alignment centerRight() { return {1, 0}; }
  static constexpr Alignment bottomLeft() { return {-1, 1}; }
  static constexpr Alignment bottomCenter() { return {0, 1}; }
  static constexpr Alignment bottomRight() { return {1, 1}; }

  // The nearest of Qt's nine placements.
  Qt::Alignment toQt() const {
    const Qt::Alignment h =
        x < -0.5 ? Qt::AlignLeft : (x > 0.5 ? Qt::AlignRight : Qt::AlignHCenter);
    const Qt::Alignment v =
        y < -0.5 ? Qt::AlignTop : (y > 0.5 ? Qt::AlignBottom : Qt::AlignVCenter);
    return h | v;
  }

  friend bool operator==(const Alignment&, const Alignment&) = default;
};

}  // namespace toolkit
