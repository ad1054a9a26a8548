/*
 * Turns a service value into printable text, using the value's position as the index into a table
 * of names.
 */
#include "app/tools/enums/local_service.h"

QString toString(LocalService service) {
  // Entries must follow the enum's order: pdfToJpgAlias has the value 12 and so picks the
  // thirteenth name.
  static constexpr std::array<const char*, kAllLocalServices.size()> kNames = {
      "brew",
      "crash",
      "exifService",
      "fileToPreview",
      "fileToThumbnail",
      "fontInfo",
      "imageInfo",
      "imagesToMovie",
      "vexbinMount",
      "pdfCustomColors",
      "pdfInfo",
      "pdfToJpg",
      "pdfToJpgAlias",
      "pdfToText",
      "pngOptimize",
      "removeBackground",
      "spreadsheet",
      "sqlQuery",
      "cpuArchitecture",
  };
  return QStringLiteral("LocalService.") +
         QString::fromLatin1(kNames.at(static_cast<std::size_t>(service)));
}
