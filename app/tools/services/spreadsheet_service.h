#pragma once

#include <QString>
#include <optional>

#include "app/tools/interfaces/abstract_service.h"

// Wraps LibreOffice's `soffice`, used to read and convert spreadsheets. Only its presence is
// checked.
class SpreadsheetService final : public AbstractService {
 public:
  static SpreadsheetService& instance();

  // Looks "soffice" up on "/usr/bin", "/usr/local/bin" and "/opt/homebrew/bin", then PATH.
  bool isPresent() override;

  std::optional<bool> present;
  QString executablePath;

 private:
  SpreadsheetService() = default;
};
