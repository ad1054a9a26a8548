#pragma once

#include <QString>
#include <optional>

#include "app/tools/interfaces/abstract_service.h"

// Wraps Poppler's `pdfinfo`, which reports the properties of a PDF. Only its presence is checked.
class PdfInfoService final : public AbstractService {
 public:
  static PdfInfoService& instance();

  // Looks "pdfinfo" up on the standard search path, then PATH.
  bool isPresent() override;

  std::optional<bool> present;
  QString executablePath;

 private:
  PdfInfoService() = default;
};
