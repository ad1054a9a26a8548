#include "app/src/process/found_tools.h"

#include "app/tools/services/exif_service.h"
#include "app/tools/services/remove_background_service.h"

FoundTools FoundTools::lookUp() {
  return {.rembg = RemoveBackgroundService::find(), .exiftool = ExifService::find()};
}
