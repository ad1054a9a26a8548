#pragma once

#include <QString>
#include <optional>

#include "app/tools/interfaces/abstract_service.h"

// Wraps ImageMagick's `convert`, used to render PDF pages as JPEG images. Only its presence is
// checked.
class PdfToJpgService final : public AbstractService {
 public:
  static PdfToJpgService& instance();

  // Looks "convert" up on the standard search path, then PATH.
  bool isPresent() override;

  std::optional<bool> present;
  QString executablePath;

 private:
  PdfToJpgService() = default;
};
