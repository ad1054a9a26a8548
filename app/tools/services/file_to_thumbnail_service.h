#pragma once

#include <QString>
#include <optional>

#include "app/tools/interfaces/abstract_service.h"

// Checks for a tool that renders thumbnails: MuPDF's `mutool` or, failing that, ImageMagick's
// `convert`.
class FileToThumbnailService final : public AbstractService {
 public:
  static FileToThumbnailService& instance();

  // Looks both tools up (PATH alone first, then the standard search path) and runs "mutool draw -v"
  // to reject a `mutool` older than 1.24.0; either usable tool is enough. Throws
  // LocalServiceNotPresentException with the install hint when neither is usable,
  // toolkit::FormatException when `mutool` reports a version that cannot be read and
  // toolkit::ProcessException when it cannot be started; `present` then stays unset, so the next
  // call checks again. Blocks the calling thread while `mutool` runs.
  bool isPresent() override;

  std::optional<bool> present;
  // The `mutool` found, or "" when none was found or it is too old.
  QString mutoolPath;
  // The `convert` found, or "".
  QString convertPath;

 private:
  FileToThumbnailService() = default;
};
