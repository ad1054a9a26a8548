#include "app/src/process/process.h"

#include <optional>

#include <sys/stat.h>

#include <QFile>

#include "app/core/extensions/file_extension.h"
#include "app/src/process/result_name.h"
#include "app/src/process/result_record.h"
#include "app/src/process/work_file.h"
#include "app/src/process/work_name.h"
#include "app/tools/services/exif_service.h"
#include "app/tools/services/remove_background_service.h"

namespace {

bool stopRequested(const PhotoJob& job) {
  return job.stop && job.stop->load();
}

// A photo that is there but is no regular file (a device, a FIFO, reached
// through a link): a tool would read it without end, or wait for ever. One
// that is gone is told by the tool's step.
std::optional<ToolFailure> notARegularFile(const toolkit::File& photo) {
  struct stat info {};
  if (::stat(QFile::encodeName(photo.absolutePath()).constData(), &info) != 0) return std::nullopt;
  if (S_ISREG(info.st_mode)) return std::nullopt;
  return ToolFailure{ToolFailureKind::inputMissing,
                     QStringLiteral("the photo is not a regular file")};
}

// A tool names the file it worked on, the hidden work file; a person knows
// the result, whose name exists now or would.
ToolFailure namingTheResult(ToolFailure failure, const toolkit::File& work,
                            const toolkit::File& result) {
  failure.reason.replace(work.absolutePath(), result.absolutePath());
  if (failure.path == work.absolutePath()) failure.path = result.absolutePath();
  return failure;
}

// A photo whose name was not valid UTF-8 reached us with U+FFFD for the bytes
// that could not be read (Qt decodes names so), and cannot be opened by that
// name.
std::optional<ToolFailure> nameNotUtf8(const toolkit::File& photo) {
  const QString path = photo.absolutePath();
  if (!path.contains(QChar::ReplacementCharacter)) return std::nullopt;
  struct stat info {};
  if (::lstat(QFile::encodeName(path).constData(), &info) == 0) return std::nullopt;
  return ToolFailure{ToolFailureKind::inputMissing, QStringLiteral("its name is not valid UTF-8")};
}

}  // namespace

PhotoSteps PhotoSteps::perPhoto(const FoundTools& tools, const RembgThreads& threads) {
  return {.cutOut =
              [rembg = tools.rembg, threads](const toolkit::File& photo,
                                             const toolkit::Directory& folder, const QString& model,
                                             const QString& workName) {
                const toolkit::File work =
                    FileExtension::withParent(toolkit::File(workName), folder);
                return RemoveBackgroundService::cutOutWith(rembg, photo, work, model, threads);
              },
          .copyExif =
              [exiftool = tools.exiftool](const toolkit::File& photo, const toolkit::File& cutOut) {
                return ExifService::copyExifWith(exiftool, photo, cutOut);
              }};
}

PhotoOutcome processPhoto(PhotoJob job) {
  const PhotoSteps steps =
      PhotoSteps::perPhoto(job.tools ? *job.tools : FoundTools::lookUp(), job.rembgThreads);
  return processPhotoWith(std::move(job), steps);
}

PhotoOutcome processPhotoWith(PhotoJob job, const PhotoSteps& steps) {
  // The tools started here join the run's group, which its stop ends.
  const toolkit::ChildProcessScope processes(job.processes);
  if (job.removeLeftBehind) WorkName::removeLeftBehind(job.resultFile.parentPath());
  const toolkit::File& source = job.params.sourceFile;
  const ToolFailure stopRequest{ToolFailureKind::stopped, QStringLiteral("stopped before it ran")};
  if (stopRequested(job)) return PhotoOutcome::stopped(source, stopRequest);
  if (const std::optional<ToolFailure> unreadable = nameNotUtf8(source)) {
    return PhotoOutcome::failed(source, PhotoStep::preparing, *unreadable);
  }
  if (const std::optional<ToolFailure> notFile = notARegularFile(source)) {
    return PhotoOutcome::failed(source, PhotoStep::preparing, *notFile);
  }
  const toolkit::Directory outputDirectory(job.resultFile.parentPath());
  WorkFile work(outputDirectory);
  if (const std::optional<ToolFailure> refused = work.claim()) {
    return PhotoOutcome::failed(source, PhotoStep::preparing, *refused);
  }
  if (!work.file().path().isEmpty()) {
    if (const std::optional<ToolFailure> moved = work.stillReached()) {
      return PhotoOutcome::failed(source, PhotoStep::preparing, *moved);
    }
  }

  const ToolResult<toolkit::File> cutOut =
      steps.cutOut(source, outputDirectory, job.params.modelName, work.name());
  if (!cutOut) {
    if (cutOut.failure().kind == ToolFailureKind::stopped)
      return PhotoOutcome::stopped(source, cutOut.failure());
    return PhotoOutcome::failed(source, PhotoStep::cutOut,
                                namingTheResult(cutOut.failure(), work.file(), job.resultFile));
  }
  // What is left holds no rembg: the run may start the next photo's cut.
  if (job.cutOver) job.cutOver();
  if (stopRequested(job)) return PhotoOutcome::stopped(source, stopRequest);

  const ToolResult<toolkit::File> copied = steps.copyExif(source, work.file());
  if (!copied && copied.failure().kind == ToolFailureKind::stopped) {
    return PhotoOutcome::stopped(source, copied.failure());
  }
  work.holdLock();
  const std::optional<ToolFailure> exifFailure =
      copied ? std::nullopt
             : std::optional(namingTheResult(copied.failure(), work.file(), job.resultFile));
  // An earlier result is complete: a cut-out without its EXIF does not take
  // its place.
  if (!copied && work.holdsResult(job.resultFile)) {
    return PhotoOutcome::failed(source, PhotoStep::copyExif, *exifFailure);
  }
  // Written by us rather than by exiftool (whose XMP writer costs each photo
  // tens of milliseconds), so that a cut-out whose EXIF could not be copied
  // records its photo too. A result that records nothing is still a result:
  // only the naming of later photos leans on it.
  ResultRecord::write(work.file().absolutePath(), FileExtension::getName(source));
  work.holdLock();
  const QString error = work.putInPlace(job.resultFile, source, job.runPhotos.get());
  if (!error.isEmpty()) {
    return PhotoOutcome::failed(
        source, PhotoStep::puttingInPlace,
        ToolFailure{ToolFailureKind::fileSystemRefused, error, job.resultFile.absolutePath()});
  }
  if (!copied) return PhotoOutcome::keptWithoutExif(source, job.resultFile, *exifFailure);
  return PhotoOutcome::done(source, job.resultFile);
}

toolkit::File removeBackgroundProcess(ProcessParams params) {
  const toolkit::File resultFile = ResultName::resultFileOf(params.sourceFile, params.modelName);
  const PhotoOutcome outcome =
      processPhoto({.params = params, .resultFile = resultFile, .stop = nullptr});
  if (const ToolFailure* cause = outcome.cause()) cause->raise();
  return params.sourceFile;
}
