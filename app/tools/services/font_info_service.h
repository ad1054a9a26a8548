#pragma once

#include <QString>
#include <optional>

#include "app/tools/interfaces/abstract_service.h"

// Wraps `fc-query`, fontconfig's font query utility. Only its presence is checked.
class FontInfoService final : public AbstractService {
 public:
  static FontInfoService& instance();

  // Looks "fc-query" up on the standard search path, then PATH.
  bool isPresent() override;

  std::optional<bool> present;
  QString executablePath;

 private:
  FontInfoService() = default;
};
