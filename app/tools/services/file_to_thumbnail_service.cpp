/*
 * Keeps the cached answer and both tool paths per thread, so each thread that asks runs the check
 * itself.
 */
#include "app/tools/services/file_to_thumbnail_service.h"

#include "app/tools/services/thumbnail_check.h"

FileToThumbnailService& FileToThumbnailService::instance() {
  thread_local FileToThumbnailService service;
  return service;
}

bool FileToThumbnailService::isPresent() {
  return ThumbnailCheck::run(present, mutoolPath, convertPath);
}
