#pragma once

#include <QString>
#include <optional>

// The presence check shared by the thumbnail and preview services, which can
// render with either MuPDF's `mutool` (from version 1.24.0 on) or ImageMagick's
// `convert`.
namespace ThumbnailCheck {

// The hint raised when neither tool is usable.
extern const QString kHint;

// The oldest `mutool` version the check accepts.
inline constexpr char kMinimumMutoolVersion[] = "1.24.0";

// Answers from `present` when it is set. Otherwise looks "mutool" and "convert"
// up (PATH alone first, then the standard search path) into `mutoolPath` and
// `convertPath`, and asks the `mutool` found for its version with
// "mutool draw -v" (no process line is printed); a version older than 1.24.0
// clears `mutoolPath`, output without " version " leaves it as found. Then
// `present` becomes whether a file exists at `mutoolPath`, or else at
// `convertPath`, and is returned.
// Throws LocalServiceNotPresentException(kHint) when both paths end up "";
// toolkit::FormatException when the version text is not a semantic version and
// toolkit::ProcessException when `mutool` cannot be started. After any of
// these `present` stays unset. Blocks the calling thread while `mutool` runs.
bool run(std::optional<bool>& present, QString& mutoolPath, QString& convertPath);

}  // namespace ThumbnailCheck
