#pragma once

#include <QString>
#include <optional>

#include "app/tools/interfaces/abstract_service.h"

// Wraps `uname`, which names the processor architecture of the machine. Only its presence is
// checked.
class CpuArchitectureService final : public AbstractService {
 public:
  static CpuArchitectureService& instance();

  // Looks "uname" up on the standard search path, then PATH.
  bool isPresent() override;

  std::optional<bool> present;
  QString executablePath;

 private:
  CpuArchitectureService() = default;
};
