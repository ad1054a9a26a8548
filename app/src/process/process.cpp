#include "app/src/process/process.h"

#include "app/core/extensions/directory_extension.h"
#include "app/tools/services/exif_service.h"
#include "app/tools/services/remove_background_service.h"

toolkit::File removeBackgroundProcess(ProcessParams params) {
  const toolkit::File& source = params.sourceFile;
  const toolkit::Directory outputDirectory =
      DirectoryExtension::withChild(toolkit::Directory(source.parentPath()), params.modelName);

  RemoveBackgroundService& remover = RemoveBackgroundService::instance();
  if (!remover.isPresent()) return source;
  const std::optional<toolkit::File> result =
      remover.doProcess(source, outputDirectory, params.modelName);
  if (!result) return source;

  ExifService& exif = ExifService::instance();
  if (exif.isPresent()) exif.doCopy(source, *result);
  return source;
}
