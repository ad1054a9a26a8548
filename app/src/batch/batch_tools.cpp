#include "app/src/batch/batch_tools.h"

#include <memory>

#include "app/src/batch/batch_bound.h"
#include "app/src/batch/model_files.h"
#include "app/src/warm/rembg_probe.h"
#include "app/src/warm/warm_job.h"
#include "app/src/warm/warm_tools.h"
#include "toolkit/foundation/system_env.h"
#include "toolkit/foundation/worker.h"

BatchTools BatchTools::installed(std::shared_ptr<WarmTools> warm, int bound) {
  BatchTools tools = perPhoto();
  const auto run = std::make_shared<WarmRun>(bound > 0 ? bound : batchBound());
  tools.startJob = [run, warm](const PhotoJob& job) {
    return toolkit::runInWorker(processWarmPhoto, WarmJob{.job = job, .run = run, .warm = warm});
  };
  tools.capacity = [warm] { return warm->workers.capacity(); };
  tools.startsWorkers = [warm] { return warm->workers.idleCount() == 0; };
  tools.endKept = [warm] {
    // Ending a worker waits for it: not on the main thread.
    toolkit::runInWorker([](const std::shared_ptr<WarmTools>& kept) { kept->endAll(); }, warm);
  };
  return tools;
}

BatchTools BatchTools::perPhoto() {
  return {.lookUpTools = FoundTools::lookUp,
          .startJob = [](const PhotoJob& job) { return toolkit::runInWorker(processPhoto, job); },
          .modelFetched =
              [](const QString& model, const QString& rembg) {
                return ModelFiles::isFetched(RembgProbe::shared().placesOf(model, rembg));
              },
          .now = [] { return toolkit::SystemEnv::current().monotonicMilliseconds(); }};
}
