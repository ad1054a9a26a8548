#pragma once

#include <QString>
#include <optional>

#include "app/tools/interfaces/abstract_service.h"

// Wraps `pngquant`, which shrinks PNG images. Only its presence is checked.
class PngOptimizeService final : public AbstractService {
 public:
  static PngOptimizeService& instance();

  // Looks "pngquant" up on the standard search path, then PATH.
  bool isPresent() override;

  std::optional<bool> present;
  QString executablePath;

 private:
  PngOptimizeService() = default;
};
