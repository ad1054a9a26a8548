#include "app/src/warm/warm_job.h"

#include <QFileInfo>

#include "app/core/extensions/file_extension.h"
#include "app/src/warm/installed_script.h"
#include "app/src/warm/kept_exiftools.h"
#include "app/src/warm/rembg_interpreter.h"
#include "app/src/warm/rembg_probe.h"
#include "app/src/warm/warm_worker_pool.h"
#include "app/tools/services/exif_service.h"
#include "app/tools/services/exif_session.h"
#include "app/tools/services/rembg_failure.h"
#include "toolkit/foundation/console.h"

namespace {

// The EXIF steps of a warm photo, on a kept exiftool: the same steps as one
// exiftool per photo, without Perl's start.
ToolResult<toolkit::File> copyExifKept(const ToolResult<QString>& exiftool,
                                       const toolkit::File& photo, const toolkit::File& cutOut) {
  if (!exiftool) return ExifService::copyExifWith(exiftool, photo, cutOut);
  KeptExiftools& kept = KeptExiftools::shared();
  std::unique_ptr<ExifSession> session = kept.take(exiftool.value());
  ToolResult<toolkit::File> copied = session->copyExif(photo, cutOut);
  kept.giveBack(std::move(session));
  return copied;
}

ToolResult<toolkit::File> cutOutOn(WarmWorker& worker, const PhotoJob& job,
                                   const QByteArray& keywords, const toolkit::File& photo,
                                   const toolkit::Directory& folder, const QString& model,
                                   const QString& workName) {
  if (!photo.existsSync()) {
    return ToolFailure{ToolFailureKind::inputMissing,
                       QStringLiteral("the photo is no longer there")};
  }
  const toolkit::File work = FileExtension::withParent(toolkit::File(workName), folder);
  // The run's stop ends the worker like any tool of the run's.
  if (job.processes) job.processes->add(worker.pid());
  const WarmWorker::Answer answer =
      worker.cutOut(photo.absolutePath(), work.absolutePath(), model, keywords);
  const bool endedOnRequest = job.processes && job.processes->remove(worker.pid());
  switch (answer.kind) {
    case WarmWorker::Answer::Kind::done:
      worker.growth.photoDone(answer.sessionBaseline > 0, worker.residentBytes());
      if (QFileInfo(work.absolutePath()).size() == 0) {
        return ToolFailure{ToolFailureKind::toolFailed,
                           QStringLiteral("rembg finished but wrote no result")};
      }
      return work;
    case WarmWorker::Answer::Kind::failed:
      return ToolFailure{
          ToolFailureKind::toolFailed,
          RembgFailure::reasonOf({.lastLine = answer.reason, .printed = answer.printed}, model,
                                 QStringLiteral("rembg failed"))};
    case WarmWorker::Answer::Kind::ended:
      break;
  }
  if (endedOnRequest) {
    return ToolFailure{ToolFailureKind::stopped, QStringLiteral("rembg was stopped while it ran")};
  }
  return ToolFailure{
      ToolFailureKind::toolFailed,
      QStringLiteral("rembg's worker ended") +
          (answer.reason.isEmpty() ? QString() : QStringLiteral(": ") + answer.reason)};
}

}  // namespace

QString rembgWorkerScript() {
  return installedScript(QStringLiteral("rembg_worker.py"));
}

std::optional<WarmWorkerSetup> WarmRun::setup(const ToolResult<QString>& rembg) {
  {
    const std::lock_guard lock(mutex_);
    if (decided_) return setup_;
  }
  QString whyNot;
  WarmWorkerSetup found;
  if (!rembg) return std::nullopt;  // the per-photo job tells that it is missing
  // Asked now, so that the probe reads rembg i's keywords while the worker
  // imports the library; keywords() waits for them.
  RembgProbe::shared().knownFacts(rembg.value());
  const RembgInterpreter interpreter = RembgInterpreter::of(rembg.value());
  found.interpreter = interpreter.path;
  found.options = interpreter.options;
  found.script = rembgWorkerScript();
  found.threads = RembgThreads::forPhotosAtOnce(bound_);
  if (found.interpreter.isEmpty()) {
    whyNot = interpreter.whyNot;
  } else if (found.script.isEmpty()) {
    whyNot = QStringLiteral("the worker program rembg_worker.py is not installed beside cutwell");
  }
  if (!whyNot.isEmpty()) {
    goPerPhoto(whyNot);
    return std::nullopt;
  }
  const std::lock_guard lock(mutex_);
  if (!decided_) {
    decided_ = true;
    setup_ = found;
    rembg_ = rembg.value();
  }
  return setup_;
}

std::optional<QByteArray> WarmRun::keywords() {
  QString rembg;
  {
    const std::lock_guard lock(mutex_);
    if (!setup_) return std::nullopt;
    rembg = rembg_;
  }
  // The worker cuts with `rembg i`'s own keywords, read once per installed
  // rembg by a short process of its own.
  const std::shared_ptr<const RembgFacts> facts = RembgProbe::shared().factsOf(rembg);
  if (facts->keywords.isEmpty()) {
    goPerPhoto(facts->whyNoKeywords);
    return std::nullopt;
  }
  return facts->keywords;
}

void WarmRun::goPerPhoto(const QString& reason) {
  {
    const std::lock_guard lock(mutex_);
    const bool first = !decided_ || setup_;
    decided_ = true;
    setup_.reset();
    if (!first) return;
  }
  toolkit::writeLine(QStringLiteral("rembg runs once per photo: ") + reason);
}

void WarmRun::noteMemory(int workers, qint64 workerBytes) {
  if (workers >= bound_ || memoryNoted_.exchange(true)) return;
  toolkit::writeLine(QStringLiteral("Memory holds %1 rembg worker%2 of about %3 MB: %1 photo%2 at "
                                    "a time.")
                         .arg(workers)
                         .arg(workers == 1 ? QString() : QStringLiteral("s"))
                         .arg(workerBytes / (1024 * 1024)));
}

PhotoOutcome processWarmPhoto(WarmJob job) {
  if (!job.job.tools) job.job.tools = FoundTools::lookUp();
  const FoundTools& tools = *job.job.tools;
  const std::optional<WarmWorkerSetup> setup = job.run->setup(tools.rembg);
  if (!setup) return processPhoto(std::move(job.job));
  WarmWorkerPool& pool = WarmWorkerPool::shared();
  WarmWorker::Start taken = pool.take(*setup);
  if (!taken.worker) {
    job.run->goPerPhoto(taken.whyNot);
    return processPhoto(std::move(job.job));
  }
  const std::optional<QByteArray> keywords = job.run->keywords();
  if (!keywords) {
    pool.giveBack(std::move(taken.worker));
    return processPhoto(std::move(job.job));
  }
  // The worker goes back to the pool as soon as its cut is over, before the
  // photo's EXIF step, so that the run's next photo may take it meanwhile.
  std::unique_ptr<WarmWorker> worker = std::move(taken.worker);
  const auto giveBack = [&] {
    if (worker) pool.giveBack(std::move(worker));
  };
  const PhotoJob& photo = job.job;
  const PhotoSteps steps{.cutOut =
                             [&](const toolkit::File& source, const toolkit::Directory& folder,
                                 const QString& model, const QString& workName) {
                               ToolResult<toolkit::File> cut = cutOutOn(
                                   *worker, photo, *keywords, source, folder, model, workName);
                               giveBack();
                               return cut;
                             },
                         .copyExif =
                             [&](const toolkit::File& source, const toolkit::File& cutOut) {
                               return copyExifKept(tools.exiftool, source, cutOut);
                             }};
  PhotoOutcome outcome;
  try {
    outcome = processPhotoWith(job.job, steps);
  } catch (...) {
    giveBack();
    throw;
  }
  giveBack();
  // A stop that ends the run's tools ends the workers too, those with
  // nothing to do among them: a stop leaves nothing of the run running.
  if (photo.stop && photo.stop->load()) {
    pool.endAll();
    KeptExiftools::shared().endAll();
    return outcome;
  }
  job.run->noteMemory(pool.capacity(), pool.workerBytes());
  return outcome;
}
