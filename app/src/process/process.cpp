#include "app/src/process/process.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

#include <fcntl.h>
#include <unistd.h>

#include "app/core/extensions/file_extension.h"
#include "app/src/process/result_name.h"
#include "app/src/process/result_record.h"
#include "app/src/process/work_name.h"
#include "app/tools/services/exif_service.h"
#include "app/tools/services/remove_background_service.h"

namespace {

bool stopRequested(const PhotoJob& job) {
  return job.stop && job.stop->load();
}

// The job's work file in the model folder, with the files exiftool makes
// beside it, removed when the job leaves by any path unless it was put in
// place.
class WorkFile {
 public:
  explicit WorkFile(const toolkit::Directory& folder)
      : folder_(folder),
        name_(WorkName::next()),
        file_(FileExtension::withParent(toolkit::File(name_), folder)) {}
  ~WorkFile() {
    if (inPlace_) return;
    for (const QString& suffix : {QString(), QStringLiteral("_exiftool_tmp"),
                                  QStringLiteral("_original"), QStringLiteral("_record")}) {
      ::unlink(QFile::encodeName(file_.absolutePath() + suffix).constData());
    }
    // A model folder this job made goes again when nothing else is in it
    // (rmdir refuses a folder that holds anything).
    if (madeFolder_) ::rmdir(QFile::encodeName(folder_.absolutePath()).constData());
  }
  WorkFile(const WorkFile&) = delete;
  WorkFile& operator=(const WorkFile&) = delete;

  const QString& name() const { return name_; }
  const toolkit::File& file() const { return file_; }

  // Makes the model folder when it is not there, and creates the work file in
  // it, empty. From then on the folder holds something, so a run of another
  // program that removes the empty model folders it made leaves this one
  // alone; should such a run remove it between the two steps, both are done
  // again. What refused, when that fails. Where the photo's own folder is
  // gone nothing is made: the tool's step tells that the photo is not there.
  std::optional<ToolFailure> claim() {
    if (!QFileInfo::exists(QFileInfo(folder_.absolutePath()).absolutePath())) return std::nullopt;
    const QByteArray path = QFile::encodeName(file_.absolutePath());
    int error = ENOENT;
    for (int attempt = 0; attempt < kClaimAttempts; ++attempt) {
      try {
        if (!folder_.existsSync()) {
          folder_.createRecursiveSync();
          madeFolder_ = true;
        }
      } catch (const toolkit::FileSystemException& refusal) {
        return ToolFailure::refused(refusal);
      }
      const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
      if (fd >= 0) {
        ::close(fd);
        return std::nullopt;
      }
      error = errno;
      if (error != ENOENT) break;  // anything but the folder gone again
    }
    return ToolFailure{ToolFailureKind::fileSystemRefused,
                       QString::fromLocal8Bit(std::strerror(error)), file_.absolutePath()};
  }

  // Replaces `result` in one step: a reader sees the old file or the new one,
  // never a mix. The system's error when that fails; empty when it worked.
  QString putInPlace(const toolkit::File& result) {
    const QByteArray from = QFile::encodeName(file_.absolutePath());
    const QByteArray to = QFile::encodeName(result.absolutePath());
    if (std::rename(from.constData(), to.constData()) == 0) {
      inPlace_ = true;
      return {};
    }
    return QString::fromLocal8Bit(std::strerror(errno));
  }

 private:
  static constexpr int kClaimAttempts = 20;

  toolkit::Directory folder_;
  QString name_;
  toolkit::File file_;
  bool madeFolder_ = false;
  bool inPlace_ = false;
};

PhotoOutcome stopped(const toolkit::File& source, const ToolFailure& cause) {
  return {.source = source,
          .failure = QStringLiteral("stopped while it ran"),
          .cause = cause,
          .stopped = true};
}

// A tool's failure in the words the photo's reason uses.
QString reasonOf(const QString& tool, const ToolFailure& failure) {
  if (failure.kind == ToolFailureKind::toolMissing)
    return tool + QStringLiteral(" is not installed");
  return failure.text();
}

}  // namespace

PhotoSteps PhotoSteps::perPhoto(const RembgThreads& threads) {
  return {.cutOut =
              [threads](const toolkit::File& photo, const toolkit::Directory& folder,
                        const QString& model, const QString& workName) {
                return RemoveBackgroundService::instance().cutOut(photo, folder, model, workName,
                                                                  threads);
              },
          .copyExif =
              [](const toolkit::File& photo, const toolkit::File& cutOut) {
                return ExifService::instance().copyExif(photo, cutOut);
              }};
}

PhotoOutcome processPhoto(PhotoJob job) {
  const PhotoSteps steps = PhotoSteps::perPhoto(job.rembgThreads);
  return processPhotoWith(std::move(job), steps);
}

PhotoOutcome processPhotoWith(PhotoJob job, const PhotoSteps& steps) {
  // The tools started here join the run's group, which its stop ends.
  const toolkit::ChildProcessScope processes(job.processes);
  if (job.removeLeftBehind) WorkName::removeLeftBehind(job.resultFile.parentPath());
  const toolkit::File& source = job.params.sourceFile;
  const ToolFailure stopRequest{ToolFailureKind::stopped, QStringLiteral("stopped before it ran")};
  if (stopRequested(job)) return stopped(source, stopRequest);
  const toolkit::Directory outputDirectory(job.resultFile.parentPath());
  WorkFile work(outputDirectory);
  if (const std::optional<ToolFailure> refused = work.claim()) {
    return {.source = source, .failure = refused->text(), .cause = refused};
  }

  const ToolResult<toolkit::File> cutOut =
      steps.cutOut(source, outputDirectory, job.params.modelName, work.name());
  if (!cutOut) {
    if (cutOut.failure().kind == ToolFailureKind::stopped) return stopped(source, cutOut.failure());
    return {.source = source,
            .failure = reasonOf(QStringLiteral("rembg"), cutOut.failure()),
            .cause = cutOut.failure()};
  }
  if (stopRequested(job)) return stopped(source, stopRequest);

  const ToolResult<toolkit::File> copied = steps.copyExif(source, work.file());
  if (!copied && copied.failure().kind == ToolFailureKind::stopped) {
    return stopped(source, copied.failure());
  }
  // Written by us rather than by exiftool (whose XMP writer costs each photo
  // tens of milliseconds), so that a cut-out whose EXIF could not be copied
  // records its photo too. A result that records nothing is still a result:
  // only the naming of later photos leans on it.
  ResultRecord::write(work.file().absolutePath(), FileExtension::getName(source));
  const QString error = work.putInPlace(job.resultFile);
  if (!error.isEmpty()) {
    return {.source = source,
            .failure = QStringLiteral("the cut-out could not be put in place: ") + error,
            .cause = ToolFailure{ToolFailureKind::fileSystemRefused, error,
                                 job.resultFile.absolutePath()}};
  }
  PhotoOutcome outcome{.source = source, .result = job.resultFile, .exifCopied = copied.ok()};
  if (!copied) {
    // The tool names the file it worked on: the result's name is the one
    // that exists now.
    QString reason = reasonOf(QStringLiteral("exiftool"), copied.failure());
    reason.replace(work.file().absolutePath(), job.resultFile.absolutePath());
    outcome.failure =
        QStringLiteral("the cut-out was kept, but its EXIF was not copied: ") + reason;
    outcome.cause = copied.failure();
  }
  return outcome;
}

toolkit::File removeBackgroundProcess(ProcessParams params) {
  const toolkit::File resultFile = ResultName::resultFileOf(params.sourceFile, params.modelName);
  const PhotoOutcome outcome =
      processPhoto({.params = params, .resultFile = resultFile, .stop = nullptr});
  if (outcome.cause) outcome.cause->raise();
  return params.sourceFile;
}
