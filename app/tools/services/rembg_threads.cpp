#include "app/tools/services/rembg_threads.h"

#include <algorithm>

#include "toolkit/foundation/system_env.h"

namespace {

constexpr char kVariable[] = "OMP_NUM_THREADS";

}  // namespace

RembgThreads RembgThreads::forPhotosAtOnce(int photosAtOnce) {
  if (qEnvironmentVariableIsSet(kVariable)) return {};
  const int processors = toolkit::SystemEnv::current().logicalProcessorCount();
  return {.perProcess = std::max(1, processors / std::max(1, photosAtOnce))};
}

QMap<QString, QString> RembgThreads::environment() const {
  if (!perProcess) return {};
  return {{QString::fromLatin1(kVariable), QString::number(*perProcess)}};
}
