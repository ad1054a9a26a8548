#pragma once

#include <QString>
#include <optional>

#include "app/tools/interfaces/abstract_service.h"

// Wraps Poppler's `pdftops`, used to read the custom colours of a PDF. Only its
// presence is checked. One instance per execution context.
class PdfCustomColorsService final : public AbstractService {
 public:
  // This context's instance, created on first use. Never fails; use it only on
  // the thread that obtained it.
  static PdfCustomColorsService& instance();

  // Looks "pdftops" up on the standard search path, then PATH. The first answer is cached in
  // `present`. Throws LocalServiceNotPresentException with the install hint when nothing is found;
  // `present` then stays unset, so the next call looks again. Runs on the calling thread, blocking
  // only for the file-system queries.
  bool isPresent() override;

  // The cached answer of isPresent; unset until a check completes.
  std::optional<bool> present;
  // Where the tool was found; "" until then.
  QString executablePath;

 private:
  PdfCustomColorsService() = default;
};
