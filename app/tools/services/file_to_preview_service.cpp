/*
 * Hands this thread's own cached answer and two tool paths to the check it shares with
 * FileToThumbnailService.
 */
#include "app/tools/services/file_to_preview_service.h"

#include "app/tools/services/thumbnail_check.h"

FileToPreviewService& FileToPreviewService::instance() {
  thread_local FileToPreviewService service;
  return service;
}

bool FileToPreviewService::isPresent() {
  return ThumbnailCheck::run(present, mutoolPath, convertPath);
}
