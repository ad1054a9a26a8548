#pragma once

#include <QMap>
#include <QString>
#include <optional>

// How many threads each rembg may use, the same for one `rembg i` per photo
// and for a warm worker: rembg turns OMP_NUM_THREADS into onnxruntime's
// thread counts, whose own default (every core) in each of several processes
// at once oversubscribes the machine. A plain value.
struct RembgThreads {
  // OMP_NUM_THREADS for each rembg; nothing when the user set it (theirs
  // stays) or for rembg's own default.
  std::optional<int> perProcess;

  // The processors shared out among `photosAtOnce` rembgs, at least one
  // thread each; nothing when OMP_NUM_THREADS is set in our environment.
  // Any thread.
  static RembgThreads forPhotosAtOnce(int photosAtOnce);

  // The variables to set for a rembg started so; none for rembg's own.
  QMap<QString, QString> environment() const;

  bool operator==(const RembgThreads&) const = default;
};
