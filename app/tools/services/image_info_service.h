#pragma once

#include <QString>
#include <optional>

#include "app/tools/interfaces/abstract_service.h"

// Wraps ImageMagick's `identify`, which describes image files. Only its presence is checked.
class ImageInfoService final : public AbstractService {
 public:
  static ImageInfoService& instance();

  // Looks "identify" up on the standard search path, then PATH.
  bool isPresent() override;

  std::optional<bool> present;
  QString executablePath;

 private:
  ImageInfoService() = default;
};
