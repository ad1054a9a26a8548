#pragma once

#include <QString>
#include <array>

// Every known tool service, in a fixed order (the position is the index).
// `pdfToJpgAlias` selects the same service as `pdfToJpg`.
enum class LocalService {
  brew,
  crash,
  exifService,
  fileToPreview,
  fileToThumbnail,
  fontInfo,
  imageInfo,
  imagesToMovie,
  vexbinMount,
  pdfCustomColors,
  pdfInfo,
  pdfToJpg,
  pdfToJpgAlias,
  pdfToText,
  pngOptimize,
  removeBackground,
  spreadsheet,
  sqlQuery,
  cpuArchitecture,
};

inline constexpr std::array kAllLocalServices = {
    LocalService::brew,
    LocalService::crash,
    LocalService::exifService,
    LocalService::fileToPreview,
    LocalService::fileToThumbnail,
    LocalService::fontInfo,
    LocalService::imageInfo,
    LocalService::imagesToMovie,
    LocalService::vexbinMount,
    LocalService::pdfCustomColors,
    LocalService::pdfInfo,
    LocalService::pdfToJpg,
    LocalService::pdfToJpgAlias,
    LocalService::pdfToText,
    LocalService::pngOptimize,
    LocalService::removeBackground,
    LocalService::spreadsheet,
    LocalService::sqlQuery,
    LocalService::cpuArchitecture,
};

// "LocalService." followed by the value's name.
QString toString(LocalService service);
