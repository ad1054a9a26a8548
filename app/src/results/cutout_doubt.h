#pragma once

#include <QImage>
#include <QString>

// Whether a cut-out looks like the model went wrong, from its alpha channel
// alone: under 1 % of its pixels at least half opaque (alpha >= 128) and it
// kept almost nothing; over 97 % and it removed almost nothing.
enum class CutoutDoubt { none, keptAlmostNothing, removedAlmostNothing };

namespace CutoutDoubts {

// The verdict on `cutout` at its full size. An image without an alpha
// channel removed nothing; an empty one is not judged (none). Any thread.
CutoutDoubt of(const QImage& cutout);

// "Kept almost nothing", "Removed almost nothing"; empty for none.
QString text(CutoutDoubt doubt);

}  // namespace CutoutDoubts
