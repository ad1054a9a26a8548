#pragma once

#include <QString>
#include <optional>

#include "app/tools/interfaces/abstract_service.h"

// Wraps Poppler's `pdftotext`, which extracts the text of a PDF. Only its presence is checked.
class PdfToTextService final : public AbstractService {
 public:
  static PdfToTextService& instance();

  // Looks "pdftotext" up on the standard search path, then PATH.
  bool isPresent() override;

  std::optional<bool> present;
  QString executablePath;

 private:
  PdfToTextService() = default;
};
