#include "app/src/warm/warm_job.h"

#include <QFileInfo>

#include "app/core/extensions/file_extension.h"
#include "app/src/warm/installed_script.h"
#include "app/src/warm/rembg_interpreter.h"
#include "app/src/warm/rembg_probe.h"
#include "app/tools/services/exif_service.h"
#include "app/tools/services/exif_session.h"
#include "toolkit/foundation/child_process.h"
#include "toolkit/foundation/console.h"

namespace {

// The EXIF steps of a warm photo, on a kept exiftool: the same steps as one
// exiftool per photo, without Perl's start.
PhotoSteps::CopyExif copyExifKept(KeptExiftools& kept, const ToolResult<QString>& exiftool) {
  return [&kept, &exiftool](const toolkit::File& photo, const toolkit::File& cutOut) {
    if (!exiftool) return ExifService::copyExifWith(exiftool, photo, cutOut);
    std::unique_ptr<ExifSession> session = kept.take(exiftool.value());
    ToolResult<toolkit::File> copied = session->copyExif(photo, cutOut);
    kept.giveBack(std::move(session));
    return copied;
  };
}

ToolResult<toolkit::File> cutOutOn(WarmWorkerPool::Lease& lease, const PhotoJob& job,
                                   const QByteArray& keywords, const toolkit::File& photo,
                                   const toolkit::Directory& folder, const QString& model,
                                   const QString& workName) {
  if (!photo.existsSync()) {
    return ToolFailure{ToolFailureKind::inputMissing,
                       QStringLiteral("the photo is no longer there")};
  }
  WarmWorker& worker = lease.worker();
  const toolkit::File work = FileExtension::withParent(toolkit::File(workName), folder);
  // The run's stop ends the worker like any tool of the run's.
  toolkit::GroupMembership membership(job.processes, worker.pid());
  const ToolResult<WarmWorker::CutOut> cut =
      worker.cutOut(photo.absolutePath(), work.absolutePath(), model, keywords);
  const bool endedOnRequest = membership.leave();
  if (!cut) {
    // A worker that the stop ended did not fail by itself.
    if (endedOnRequest && !worker.alive()) {
      return ToolFailure{ToolFailureKind::stopped,
                         QStringLiteral("rembg was stopped while it ran")};
    }
    return cut.failure();
  }
  lease.photoDone(cut.value().sessionBaseline > 0);
  if (QFileInfo(work.absolutePath()).size() == 0) {
    return ToolFailure{ToolFailureKind::toolFailed,
                       QStringLiteral("rembg finished but wrote no result")};
  }
  return work;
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
  const ToolResult<RembgInterpreter> interpreter = RembgInterpreter::of(rembg.value());
  if (interpreter) {
    found.interpreter = interpreter.value().path;
    found.options = interpreter.value().options;
  }
  found.script = rembgWorkerScript();
  found.threads = RembgThreads::forPhotosAtOnce(bound_);
  if (!interpreter) {
    whyNot = interpreter.failure().reason;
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
    // True only for the call that changes the run's mode: nothing was decided yet, or a setup was
    // still in use. Later calls return without writing the line again.
    const bool first = !decided_ || setup_;
    decided_ = true;
    setup_.reset();
    if (!first) return;
  }
  toolkit::writeLine(QStringLiteral("rembg runs once per photo: ") + reason);
}

void WarmRun::noteMemory(int workers, qint64 workerBytes) {
  // The order matters: the flag is set only when there are fewer workers than the bound, so a call
  // with enough workers does not use up the one line. With 2 workers of 1572864000 bytes and a
  // bound of 4, it tells of 1500 MB and 2 photos at a time.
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
  WarmTools& warm = *job.warm;
  ToolResult<WarmWorkerPool::Lease> taken = warm.workers.take(*setup);
  if (!taken) {
    job.run->goPerPhoto(taken.failure().reason);
    return processPhoto(std::move(job.job));
  }
  WarmWorkerPool::Lease lease = std::move(taken).take();
  const std::optional<QByteArray> keywords = job.run->keywords();
  if (!keywords) return processPhoto(std::move(job.job));
  const PhotoJob& photo = job.job;
  // The worker goes back to the pool as soon as its cut is over, before the
  // photo's EXIF step, so that the run's next photo may take it meanwhile.
  const PhotoSteps steps{.cutOut =
                             [&](const toolkit::File& source, const toolkit::Directory& folder,
                                 const QString& model, const QString& workName) {
                               ToolResult<toolkit::File> cut = cutOutOn(
                                   lease, photo, *keywords, source, folder, model, workName);
                               lease.giveBack();
                               return cut;
                             },
                         .copyExif = copyExifKept(warm.exiftools, tools.exiftool)};
  PhotoOutcome outcome = processPhotoWith(job.job, steps);
  lease.giveBack();
  job.run->noteMemory(warm.workers.capacity(), warm.workers.workerBytes());
  return outcome;
}
