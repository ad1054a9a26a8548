/*
 * Finds ffmpeg through ToolLookup and caches the result per thread.
 */
#include "app/tools/services/images_to_movie_service.h"

#include "app/tools/tool_lookup.h"

namespace {
const QString kHint = QStringLiteral("Use 'brew install ffmpeg to install ffmpeg.");
}  // namespace

ImagesToMovieService& ImagesToMovieService::instance() {
  thread_local ImagesToMovieService service;
  return service;
}

bool ImagesToMovieService::isPresent() {
  // The last argument reverses the order the sibling services use; dropping it could pick a
  // different ffmpeg where two are installed.
  return ToolLookup::standardCheck(present, executablePath, QStringLiteral("ffmpeg"),
                                   QString::fromLatin1(ToolLookup::kStandardSearchPath), kHint,
                                   ToolLookup::Order::processPathFirst);
}
