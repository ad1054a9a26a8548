#include "app/src/process/process.h"

#include <QCoreApplication>
#include <QFile>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "app/core/extensions/file_extension.h"
#include "app/src/process/result_name.h"
#include "app/tools/services/exif_service.h"
#include "app/tools/services/remove_background_service.h"

namespace {

bool stopRequested(const PhotoJob& job) {
  return job.stop && job.stop->load();
}

// Hidden, unique to this program run, and ending in ".png" as the tool
// chooses its format by the name.
QString workNameOf(const toolkit::File& result) {
  return QLatin1Char('.') + FileExtension::getName(result) + QStringLiteral(".part-") +
         QString::number(QCoreApplication::applicationPid()) + QStringLiteral(".png");
}

PhotoOutcome stopped(const toolkit::File& source) {
  return {.source = source,
          .result = std::nullopt,
          .exifCopied = false,
          .failure = QStringLiteral("stopped while it ran"),
          .stopped = true};
}

PhotoOutcome failed(const toolkit::File& source, const QString& reason) {
  return {.source = source, .result = std::nullopt, .exifCopied = false, .failure = reason};
}

// Replaces an earlier result in one step: a reader sees the old file or the
// new one, never a mix. Returns the system's error, the work file removed,
// when that fails.
QString putInPlace(const toolkit::File& work, const toolkit::File& result) {
  const QByteArray from = QFile::encodeName(work.absolutePath());
  const QByteArray to = QFile::encodeName(result.absolutePath());
  if (std::rename(from.constData(), to.constData()) == 0) return {};
  const QString error = QString::fromLocal8Bit(std::strerror(errno));
  FileExtension::deleteSyncIfExists(work);
  return error;
}

}  // namespace

PhotoOutcome processPhoto(PhotoJob job) {
  const toolkit::File& source = job.params.sourceFile;
  const toolkit::Directory outputDirectory(job.resultFile.parentPath());
  RemoveBackgroundService& remover = RemoveBackgroundService::instance();
  if (!remover.isPresent()) return failed(source, QStringLiteral("rembg is not installed"));
  if (stopRequested(job)) return stopped(source);

  const QString workName = workNameOf(job.resultFile);
  const std::optional<toolkit::File> cutOut =
      remover.doProcess(source, outputDirectory, job.params.modelName, workName);
  const toolkit::File work = FileExtension::withParent(toolkit::File(workName), outputDirectory);
  if (!cutOut) {
    FileExtension::deleteSyncIfExists(work);
    const ToolFailure failure = remover.lastFailure.value_or(ToolFailure{});
    return failure.stopped ? stopped(source) : failed(source, failure.reason);
  }
  if (stopRequested(job)) {
    FileExtension::deleteSyncIfExists(work);
    return stopped(source);
  }

  PhotoOutcome outcome{.source = source};
  ExifService& exif = ExifService::instance();
  bool exifPresent = false;
  try {
    exifPresent = exif.isPresent();
  } catch (...) {
    // The cut-out is made; it stays, without its EXIF, and the job fails.
    putInPlace(work, job.resultFile);
    throw;
  }
  if (exifPresent) {
    if (exif.doCopy(source, work)) {
      outcome.exifCopied = true;
    } else if (exif.lastFailure && exif.lastFailure->stopped) {
      FileExtension::deleteSyncIfExists(work);
      return stopped(source);
    } else {
      // The tool names the file it worked on: the result's name is the one
      // that will exist.
      QString reason = exif.lastFailure.value_or(ToolFailure{}).reason;
      reason.replace(work.absolutePath(), job.resultFile.absolutePath());
      outcome.failure =
          QStringLiteral("the cut-out was kept, but its EXIF was not copied: ") + reason;
    }
  }

  const QString error = putInPlace(work, job.resultFile);
  if (!error.isEmpty()) {
    return failed(source, QStringLiteral("the cut-out could not be put in place: ") + error);
  }
  outcome.result = job.resultFile;
  return outcome;
}

toolkit::File removeBackgroundProcess(ProcessParams params) {
  const toolkit::File resultFile = ResultName::resultFileOf(params.sourceFile, params.modelName);
  return processPhoto({.params = params, .resultFile = resultFile, .stop = nullptr}).source;
}
