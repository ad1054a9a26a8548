#pragma once

#include <QString>
#include <optional>

#include "app/tools/interfaces/abstract_service.h"

// Runs SQL queries through the in-house bridge "Quillrun.exe" of the `tidewire` package, a program
// for the Mono runtime.
class SqlQueryService final : public AbstractService {
 public:
  static SqlQueryService& instance();

  // Looks "mono" up on "/usr/local/bin", "/opt/homebrew/bin" and the Mono framework's command
  // folder, then PATH, and then looks for the bridge under findBinFolder(). Returns whether both
  // are there, cached in `present`; a missing bridge is answered with false, not raised. Throws
  // LocalServiceNotPresentException with the Mono hint when `mono` is not found; `present` then
  // stays unset, so the next call looks again.
  bool isPresent() override;

  // The folder of the `tidewire` package, without a trailing "/": the first of
  // "data\toolkit_assets\packages\tidewire" (an installation on Windows) and
  // "../Frameworks/App.framework/Resources/toolkit_assets/packages/tidewire"
  // (an application bundle) that exists as a folder next to the running
  // executable; otherwise the TIDEWIRE environment variable when it is set,
  // else "." (the working directory). Never throws. Any thread may call it.
  static QString findBinFolder();

  std::optional<bool> present;
  // The `mono` runtime found; "" until then.
  QString executablePath;
  // Where the bridge was looked for; "" until `mono` was found.
  QString bridgePath;

 private:
  SqlQueryService() = default;
};
