/*
 * Maps service values to the calling thread's service objects and checks a list of them in one go.
 * require asks serviceFor for each object and calls its isPresent, gathering the install hints of
 * missing tools instead of stopping at the first. The gathered text then loses its repeated lines
 * and goes out in a single exception.
 */
#include "app/tools/local_services.h"

#include <QSet>
#include <QStringList>

#include "app/tools/exceptions/local_service_not_present_exception.h"
#include "app/tools/services/brew_service.h"
#include "app/tools/services/cpu_architecture_service.h"
#include "app/tools/services/crash_service.h"
#include "app/tools/services/exif_service.h"
#include "app/tools/services/file_to_preview_service.h"
#include "app/tools/services/file_to_thumbnail_service.h"
#include "app/tools/services/font_info_service.h"
#include "app/tools/services/image_info_service.h"
#include "app/tools/services/images_to_movie_service.h"
#include "app/tools/services/pdf_custom_colors_service.h"
#include "app/tools/services/pdf_info_service.h"
#include "app/tools/services/pdf_to_jpg_service.h"
#include "app/tools/services/pdf_to_text_service.h"
#include "app/tools/services/png_optimize_service.h"
#include "app/tools/services/remove_background_service.h"
#include "app/tools/services/spreadsheet_service.h"
#include "app/tools/services/sql_query_service.h"
#include "app/tools/services/vexbin_mount_service.h"

namespace {

// Keeps every distinct line at its first place; the empty line is a line too.
QString withoutRepeatedLines(const QString& text) {
  // The set answers whether a line was seen and the list keeps the order. For hints "A\nB" and
  // "A\nC" the text is "A\nB\n\nA\nC\n\n", which comes out as "A\nB\n\nC".
  QSet<QString> seen;
  QStringList kept;
  for (const QString& line : text.split(QLatin1Char('\n'))) {
    if (seen.contains(line)) continue;
    seen.insert(line);
    kept << line;
  }
  return kept.join(QLatin1Char('\n'));
}

}  // namespace

bool LocalServices::require(const std::vector<LocalService>& services) {
  QString hints;
  for (LocalService service : services) {
    try {
      // The returned bool is dropped on purpose: BrewService answers false when brew is missing,
      // and that must not fail the whole check.
      serviceFor(service).isPresent();
    } catch (const LocalServiceNotPresentException& missing) {
      hints += missing.message + QStringLiteral("\n\n");
    }
  }
  // Each caught exception adds at least the two line breaks, so an empty text proves that none was
  // caught, even if some hint was itself empty.
  if (hints.isEmpty()) return true;
  throw LocalServiceNotPresentException(withoutRepeatedLines(hints));
}

AbstractService& LocalServices::serviceFor(LocalService service) {
  switch (service) {
    case LocalService::brew:
      return BrewService::instance();
    case LocalService::crash:
      return CrashService::instance();
    case LocalService::exifService:
      return ExifService::instance();
    case LocalService::fileToPreview:
      return FileToPreviewService::instance();
    case LocalService::fileToThumbnail:
      return FileToThumbnailService::instance();
    case LocalService::fontInfo:
      return FontInfoService::instance();
    case LocalService::imageInfo:
      return ImageInfoService::instance();
    case LocalService::imagesToMovie:
      return ImagesToMovieService::instance();
    case LocalService::vexbinMount:
      return VexbinMountService::instance();
    case LocalService::pdfCustomColors:
      return PdfCustomColorsService::instance();
    case LocalService::pdfInfo:
      return PdfInfoService::instance();
    case LocalService::pdfToJpg:
      return PdfToJpgService::instance();
    // Shares the object of pdfToJpg, so both values use one cached answer.
    case LocalService::pdfToJpgAlias:
      return PdfToJpgService::instance();
    case LocalService::pdfToText:
      return PdfToTextService::instance();
    case LocalService::pngOptimize:
      return PngOptimizeService::instance();
    case LocalService::removeBackground:
      return RemoveBackgroundService::instance();
    case LocalService::spreadsheet:
      return SpreadsheetService::instance();
    case LocalService::sqlQuery:
      return SqlQueryService::instance();
    case LocalService::cpuArchitecture:
      return CpuArchitectureService::instance();
  }
  // Reached only by a value outside the enumerators, such as a bad cast. require does not catch
  // this type, so it ends the check and drops the hints gathered so far.
  throw std::invalid_argument("unknown LocalService");
}
