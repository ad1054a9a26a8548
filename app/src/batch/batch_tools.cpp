#include "app/src/batch/batch_tools.h"

#include "app/src/batch/model_files.h"
#include "app/tools/services/remove_background_service.h"
#include "toolkit/foundation/system_env.h"
#include "toolkit/foundation/worker.h"

BatchTools BatchTools::installed() {
  return {.removerPresent = [] { return RemoveBackgroundService::instance().lookUp().ok(); },
          .startJob = [](const PhotoJob& job) { return toolkit::runInWorker(processPhoto, job); },
          .modelFetched = [](const QString& model) { return ModelFiles::isFetched(model); },
          .now = [] { return toolkit::SystemEnv::current().monotonicMilliseconds(); }};
}
