#pragma once

#include <QString>
#include <optional>

#include "app/tools/interfaces/abstract_service.h"

// Wraps Poppler's `pdftops`, used to read the custom colours of a PDF. Only its presence is
// checked.
class PdfCustomColorsService final : public AbstractService {
 public:
  static PdfCustomColorsService& instance();

  // Looks "pdftops" up on the standard search path, then PATH.
  bool isPresent() override;

  std::optional<bool> present;
  QString executablePath;

 private:
  PdfCustomColorsService() = default;
};
