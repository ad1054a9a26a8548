#include "app/src/process/photo_outcome.h"

#include <utility>

namespace {

// A tool's failure in the words the photo's reason uses.
QString reasonOf(const QString& tool, const ToolFailure& failure) {
  if (failure.kind == ToolFailureKind::toolMissing)
    return tool + QStringLiteral(" is not installed");
  return failure.text();
}

QString exifReason(const ToolFailure& failure) {
  return reasonOf(QStringLiteral("exiftool"), failure);
}

QString failedText(PhotoStep step, const ToolFailure& cause) {
  switch (step) {
    case PhotoStep::preparing:
    case PhotoStep::whole:
      return cause.text();
    case PhotoStep::cutOut:
      return reasonOf(QStringLiteral("rembg"), cause);
    case PhotoStep::copyExif:
      return QStringLiteral("its EXIF was not copied, so the earlier result was kept: ") +
             exifReason(cause);
    case PhotoStep::puttingInPlace:
      return QStringLiteral("the cut-out could not be put in place: ") + cause.reason;
  }
  return cause.text();
}

}  // namespace

PhotoOutcome PhotoOutcome::done(toolkit::File source, toolkit::File result) {
  return {std::move(source), Done{std::move(result)}};
}

PhotoOutcome PhotoOutcome::keptWithoutExif(toolkit::File source, toolkit::File result,
                                           ToolFailure exifFailure) {
  return {std::move(source), KeptWithoutExif{std::move(result), std::move(exifFailure)}};
}

PhotoOutcome PhotoOutcome::failed(toolkit::File source, PhotoStep step, ToolFailure cause) {
  return {std::move(source), Failed{step, std::move(cause)}};
}

PhotoOutcome PhotoOutcome::stopped(toolkit::File source, ToolFailure cause) {
  return {std::move(source), Stopped{std::move(cause)}};
}

PhotoOutcome PhotoOutcome::placedAt(qsizetype place) const {
  PhotoOutcome placed = *this;
  placed.place_ = place;
  return placed;
}

const toolkit::File* PhotoOutcome::result() const {
  if (const auto* done = std::get_if<Done>(&state_)) return &done->result;
  if (const auto* kept = std::get_if<KeptWithoutExif>(&state_)) return &kept->result;
  return nullptr;
}

const ToolFailure* PhotoOutcome::cause() const {
  if (const auto* kept = std::get_if<KeptWithoutExif>(&state_)) return &kept->exifFailure;
  if (const auto* failed = std::get_if<Failed>(&state_)) return &failed->cause;
  if (const auto* stopped = std::get_if<Stopped>(&state_)) return &stopped->cause;
  return nullptr;
}

QString PhotoOutcome::text() const {
  if (const auto* kept = std::get_if<KeptWithoutExif>(&state_)) {
    return QStringLiteral("the cut-out was kept, but its EXIF was not copied: ") +
           exifReason(kept->exifFailure);
  }
  if (const auto* failed = std::get_if<Failed>(&state_))
    return failedText(failed->step, failed->cause);
  if (std::holds_alternative<Stopped>(state_)) return QStringLiteral("stopped while it ran");
  return {};
}
