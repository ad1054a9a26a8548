#pragma once

#include <QString>

#include "toolkit/foundation/file.h"

// Everything one per-image job needs, copied into its background worker.
// Immutable: the job only reads it.
struct ProcessParams {
  // The image to process, as an absolute path taken from the drop.
  const toolkit::File sourceFile;
  // The segmentation model chosen on the page.
  const QString modelName = QStringLiteral("isnet-general-use");
};
