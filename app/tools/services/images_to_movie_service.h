#pragma once

#include <QString>
#include <optional>

#include "app/tools/interfaces/abstract_service.h"

// Wraps `ffmpeg`, which turns a series of images into a movie. Only its presence is checked.
class ImagesToMovieService final : public AbstractService {
 public:
  static ImagesToMovieService& instance();

  // Looks "ffmpeg" up on PATH alone first and, only when that finds nothing, on the standard search
  // path (a copy on PATH wins over one in /usr/local/bin).
  bool isPresent() override;

  std::optional<bool> present;
  QString executablePath;

 private:
  ImagesToMovieService() = default;
};
