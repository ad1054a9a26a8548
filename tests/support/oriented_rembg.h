#pragma once

#include <QString>

#include "tests/support/sandbox.h"

namespace testsupport {

// The background tool as it treats a photo's orientation: a real program
// (tests/fakes/oriented_rembg) that decodes the photo with Qt's image reader
// and writes a PNG with pixels only, no metadata. Installed as
// `<folder>/rembg` inside the sandbox; put the folder on PATH to use it.
class OrientedRembg {
 public:
  enum class Layout {
    // Pixels turned upright by the photo's EXIF orientation (current versions).
    turnedUpright,
    // Pixels as the photo stores them (older versions).
    keptAsStored,
  };

  OrientedRembg(const Sandbox& sandbox, const QString& folder, Layout layout);

  QString folder() const { return folder_; }

 private:
  QString folder_;
};

}  // namespace testsupport
