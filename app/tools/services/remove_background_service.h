#pragma once

#include <QString>
#include <optional>

#include "app/tools/interfaces/abstract_service.h"
#include "app/tools/services/rembg_threads.h"
#include "app/tools/tool_result.h"
#include "toolkit/foundation/directory.h"
#include "toolkit/foundation/file.h"

// Wraps `rembg`, which cuts the subject of a photograph out of its background with a segmentation
// model and writes a PNG.
class RemoveBackgroundService final : public AbstractService {
 public:
  static RemoveBackgroundService& instance();

  // Looks "rembg" up on the standard search path, then PATH: its path, or a
  // toolMissing failure whose reason is the install hint. Caches as isPresent.
  ToolResult<QString> lookUp();

  // The same lookup done now, without any context's cached answer, and
  // cached nowhere: what a run finds as it begins (FoundTools).
  static ToolResult<QString> find();

  // The throwing form of lookUp: throws LocalServiceNotPresentException with
  // the install hint when missing.
  bool isPresent() override;

  // Cuts `input` out into `outputDirectory`/<name without extension>.png (or
  // `outputDirectory`/`resultName` when one is given) with `model`, creating
  // the folder (and parents) when missing. Looks the tool up first when this
  // context has not found it yet. Returns the result file when the tool exited
  // with 0 and wrote it; otherwise the failure: inputMissing when `input` does
  // not exist (then nothing is created, printed or run), toolMissing,
  // fileSystemRefused when the folder cannot be created, couldNotStart,
  // toolFailed (a non-zero exit, or no result written) or stopped. What the
  // tool wrote before it failed is left for the caller; a failure's reason
  // is RembgFailure's. The tool runs with `threads`. Never throws for
  // anything the tool or a file does. Blocks until the tool ends.
  ToolResult<toolkit::File> cutOut(const toolkit::File& input,
                                   const toolkit::Directory& outputDirectory, const QString& model,
                                   const QString& resultName = {},
                                   const RembgThreads& threads = {});

  // The cut of cutOut into `result`, whose folder is there already, by the
  // rembg at `rembg` as the caller found it (its failure is returned as it
  // is, after inputMissing): nothing is looked up or made. The same outcomes
  // as cutOut otherwise. Blocks until the tool ends.
  static ToolResult<toolkit::File> cutOutWith(const ToolResult<QString>& rembg,
                                              const toolkit::File& input,
                                              const toolkit::File& result, const QString& model,
                                              const RembgThreads& threads = {});

  // The throwing form of cutOut: the result file, or nothing when `input`
  // does not exist, the tool failed or it was stopped. Throws
  // LocalServiceNotPresentException when the tool is not found,
  // toolkit::FileSystemException when the folder cannot be created and
  // toolkit::ProcessException when the tool cannot be started.
  std::optional<toolkit::File> doProcess(const toolkit::File& input,
                                         const toolkit::Directory& outputDirectory,
                                         const QString& model, const QString& resultName = {});

  std::optional<bool> present;
  QString executablePath;

 private:
  RemoveBackgroundService() = default;
};
