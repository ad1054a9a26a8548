#pragma once

#include "app/src/vo/process_params.h"
#include "toolkit/foundation/file.h"

// One image through the background remover, then its EXIF block into the
// result (<source folder>/<model>/<name>.png). Runs synchronously; meant to run
// in a background worker of its own, on a copy of `params`, using that
// worker's tool-service instances. Returns `params.sourceFile` unchanged on
// every path that does not throw: when a tool is absent or failed too. Throws
// LocalServiceNotPresentException when a tool has vanished from the search
// path, and the file-system or process failure when the output folder cannot
// be made or a tool cannot be started.
toolkit::File removeBackgroundProcess(ProcessParams params);
