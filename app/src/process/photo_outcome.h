#pragma once

#include <QString>
#include <utility>
#include <variant>

#include "app/tools/tool_failure.h"
#include "toolkit/foundation/file.h"

// The step of a photo's job that failed: it picks the words of the photo's
// reason.
enum class PhotoStep {
  // The photo and the work file beside its result, before any tool ran.
  preparing,
  // rembg's cut-out.
  cutOut,
  // exiftool's copy of the EXIF block, where an earlier result was kept.
  copyExif,
  // The rename of the finished cut-out onto the result's name.
  puttingInPlace,
  // Somewhere in the job, by a fault of the program (ToolFailureKind::internal).
  whole,
};

// What one photo's job did: the photo, its place among its run's photos, and
// exactly one of
// - done: the cut-out is in place with its EXIF;
// - kept without its EXIF: the cut-out is in place, exiftool failed;
// - failed: nothing was put in place (an earlier result stays as it was);
// - stopped: the job was stopped while it ran; nothing it wrote is left.
// A value: made by the named constructors, read through the accessors. Any
// thread.
class PhotoOutcome {
 public:
  enum class Kind { done, keptWithoutExif, failed, stopped };

  static PhotoOutcome done(toolkit::File source, toolkit::File result);
  // `exifFailure` is exiftool's failure as its service gave it.
  static PhotoOutcome keptWithoutExif(toolkit::File source, toolkit::File result,
                                      ToolFailure exifFailure);
  static PhotoOutcome failed(toolkit::File source, PhotoStep step, ToolFailure cause);
  static PhotoOutcome stopped(toolkit::File source, ToolFailure cause);

  const toolkit::File& source() const { return source_; }
  // The photo's place among the run's photos, in the order given; set by the
  // run as it collects the photo, -1 before.
  qsizetype place() const { return place_; }
  // The same outcome at `place`.
  PhotoOutcome placedAt(qsizetype place) const;

  Kind kind() const { return static_cast<Kind>(state_.index()); }
  // The cut-out is in place with its EXIF.
  bool succeeded() const { return kind() == Kind::done; }
  bool wasStopped() const { return kind() == Kind::stopped; }
  // The cut-out this job put in place (done, or kept without its EXIF); null
  // otherwise. Owned by the outcome.
  const toolkit::File* result() const;
  // The failure of the step that failed, as its tool service gave it (the
  // install hint, for a missing tool); null when done. Owned by the outcome.
  const ToolFailure* cause() const;
  // Why the photo did not get its whole result, in one line for a person
  // ("rembg is not installed", "the cut-out was kept, but its EXIF was not
  // copied: …", "stopped while it ran"); empty when done.
  QString text() const;

 private:
  struct Done {
    toolkit::File result;
  };
  struct KeptWithoutExif {
    toolkit::File result;
    ToolFailure exifFailure;
  };
  struct Failed {
    PhotoStep step;
    ToolFailure cause;
  };
  struct Stopped {
    ToolFailure cause;
  };
  // In the order of Kind.
  using State = std::variant<Done, KeptWithoutExif, Failed, Stopped>;

  PhotoOutcome(toolkit::File source, State state)
      : source_(std::move(source)), state_(std::move(state)) {}

  toolkit::File source_;
  qsizetype place_ = -1;
  State state_;
};
