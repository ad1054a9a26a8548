#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QRect>

namespace testsupport {

// WCAG 2 contrast ratio of two opaque colours, from 1 to 21.
double contrastRatio(const QColor& a, const QColor& b);

// What keyboard focus added to a window, measured from two grabs of it taken
// before and after the focus arrived (same size and scale): every pixel that
// changed outside `control` (logical coordinates; the control's own look may
// change with focus, the ring around it is what is measured), with the
// contrast of its new colour against the colour it covered.
struct FocusMark {
  int changed = 0;
  // Changed pixels whose new colour has a contrast of 3 : 1 or more with
  // the old.
  int contrasting = 0;
  // Where the changes are, in logical coordinates.
  QRect bounds;
  // The colour most changed pixels took (the mark's own, where edges are
  // smoothed) and the colour most of them covered.
  QColor markColor;
  QColor coveredColor;
  double contrastingShare() const { return changed ? double(contrasting) / changed : 0; }
  double contrast() const;
};
FocusMark focusMark(const QImage& before, const QImage& after, const QList<QRect>& control);

}  // namespace testsupport
