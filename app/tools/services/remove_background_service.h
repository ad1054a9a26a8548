#pragma once

#include <QString>
#include <optional>

#include "app/tools/interfaces/abstract_service.h"
#include "app/tools/tool_failure.h"
#include "toolkit/foundation/directory.h"
#include "toolkit/foundation/file.h"

// Wraps `rembg`, which cuts the subject of a photograph out of its background with a segmentation
// model and writes a PNG.
class RemoveBackgroundService final : public AbstractService {
 public:
  static RemoveBackgroundService& instance();

  // Looks "rembg" up on the standard search path, then PATH. Throws
  // LocalServiceNotPresentException with the install hint when missing.
  bool isPresent() override;

  // Cuts `input` out into `outputDirectory`/<name without extension>.png (or
  // `outputDirectory`/`resultName` when one is given) with `model`, creating
  // the folder (and parents) when missing. Returns the result file when the
  // tool exited with 0 and wrote it, nothing when `input` does not exist (then
  // nothing is created, printed or run) or the tool failed; lastFailure then
  // says why. Throws
  // toolkit::FileSystemException when the folder cannot be created and
  // toolkit::ProcessException when the tool cannot be started (as before a
  // successful isPresent in this context). Blocks until the tool ends.
  std::optional<toolkit::File> doProcess(const toolkit::File& input,
                                         const toolkit::Directory& outputDirectory,
                                         const QString& model, const QString& resultName = {});

  // Why the last doProcess gave nothing; unset after one that gave a result.
  std::optional<ToolFailure> lastFailure;

  std::optional<bool> present;
  QString executablePath;

 private:
  RemoveBackgroundService() = default;
};
