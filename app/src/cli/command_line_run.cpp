#include "app/src/cli/command_line_run.h"

#include <signal.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QTimer>
#include <atomic>
#include <memory>

#include "app/src/cli/command_line_options.h"
#include "app/src/cli/exit_status.h"
#include "app/src/cli/photo_collector.h"
#include "app/src/cli/progress_line.h"
#include "app/src/pages/batch_runner.h"
#include "app/src/pages/process_page.h"
#include "app/tools/exceptions/local_service_not_present_exception.h"
#include "app/tools/local_services.h"
#include "toolkit/foundation/child_process.h"
#include "toolkit/foundation/console.h"
#include "toolkit/foundation/clock.h"
#include "toolkit/foundation/task.h"

namespace {

constexpr int kDone = exitCode(ExitStatus::done);
constexpr int kSomeFailed = exitCode(ExitStatus::someFailed);
constexpr int kUsageError = exitCode(ExitStatus::usageError);
constexpr int kToolMissing = exitCode(ExitStatus::toolMissing);
constexpr int kInterrupted = exitCode(ExitStatus::interrupted);

// Ctrl+C presses so far; the handler only counts, the event loop acts.
std::atomic<int> interrupts{0};

extern "C" void countInterrupt(int) {
  interrupts.fetch_add(1);
}

// What was at a result path before the run: a later photo's result is only
// counted as written when it is new or changed.
struct ResultBefore {
  bool existed = false;
  QDateTime modified;
};

ResultBefore lookAt(const QString& path) {
  const QFileInfo info(path);
  return {info.isFile(), info.isFile() ? info.lastModified() : QDateTime()};
}

bool writtenSince(const QString& path, const ResultBefore& before) {
  const ResultBefore now = lookAt(path);
  return now.existed && (!before.existed || now.modified != before.modified);
}

int usageError(const QString& error) {
  toolkit::writeErrorLine(QStringLiteral("cutwell: ") + error);
  toolkit::writeErrorLine(QStringLiteral("Try 'cutwell --help'."));
  return kUsageError;
}

// Checks both tools; for each one missing, a line naming it and then its
// install hints.
bool toolsPresent() {
  static const struct {
    LocalService service;
    const char* name;
  } tools[] = {{LocalService::exifService, "exiftool"}, {LocalService::removeBackground, "rembg"}};
  bool present = true;
  for (const auto& tool : tools) {
    try {
      LocalServices::require({tool.service});
    } catch (const LocalServiceNotPresentException& missing) {
      if (!present) toolkit::writeErrorLine(QString());
      present = false;
      toolkit::writeErrorLine(
          QStringLiteral("cutwell: %1 was not found.").arg(QLatin1String(tool.name)));
      toolkit::writeErrorLine(missing.message.trimmed());
    }
  }
  return present;
}

int runPhotos(const CommandLineOptions& options, const QList<toolkit::File>& photos) {
  QHash<QString, ResultBefore> before;
  for (const toolkit::File& photo : photos) {
    const QString result = resultPathOf(photo, options.model);
    before.insert(result, lookAt(result));
  }

  const int total = static_cast<int>(photos.size());
  const ProgressLine progress(total);
  toolkit::Stopwatch clock;
  clock.start();
  int done = 0;
  int failed = 0;
  QSet<QString> running;
  QSet<QString> endedByInterrupt;
  bool stopping = false;
  std::optional<BatchOutcome> outcome;

  interrupts = 0;
  struct sigaction action {};
  action.sa_handler = countInterrupt;
  sigemptyset(&action.sa_mask);
  struct sigaction previous {};
  sigaction(SIGINT, &action, &previous);

  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    const int pressed = interrupts.load();
    if (pressed >= 1 && !stopping) {
      stopping = true;
      toolkit::writeErrorLine(QStringLiteral("Stopping: no further photo starts; the running ones finish "
                                "(Ctrl+C again ends them)."));
    }
    if (pressed >= 2 && endedByInterrupt.isEmpty() && !running.isEmpty()) {
      endedByInterrupt = running;
      toolkit::terminateRunningProcesses();
    }
    progress.show(done, failed, clock.elapsedMilliseconds());
  });
  watch.start(100);

  const auto queue = std::make_shared<PhotoQueue>();
  // The runner takes the last first: reversed, the photos run in the order given.
  for (auto it = photos.crbegin(); it != photos.crend(); ++it) queue->push_back(*it);
  BatchOptions batch{
      .model = options.model,
      .bound = options.jobs > 0 ? options.jobs : batchBound(),
      .onRemaining = {},
      .toolPresent = {},
      .stopRequested = [&] { return stopping; },
      .onStarted = [&](const toolkit::File& source) { running.insert(source.path()); },
      .onCollected =
          [&](const toolkit::File& source) {
            running.remove(source.path());
            const QString result = resultPathOf(source, options.model);
            if (writtenSince(result, before.value(result)) && !endedByInterrupt.contains(source.path())) {
              ++done;
            } else {
              ++failed;
            }
            progress.show(done, failed, clock.elapsedMilliseconds());
          }};
  toolkit::startTask([&, queue, batch]() -> toolkit::Task<void> {
    outcome = co_await runBatch(queue, batch);
    QCoreApplication::exit(0);
  });
  if (!outcome) QCoreApplication::exec();
  watch.stop();
  sigaction(SIGINT, &previous, nullptr);
  progress.clear();

  // Each photo's fate, in the order given.
  QHash<QString, QString> failureReasons;
  for (const BatchFailure& failure : outcome->failures) failureReasons.insert(failure.path, failure.reason);
  QStringList failures;
  int succeeded = 0;
  int notStarted = outcome->notStarted;
  for (const toolkit::File& photo : photos) {
    const QString result = resultPathOf(photo, options.model);
    QString reason;
    if (endedByInterrupt.contains(photo.path())) {
      // Whatever the ended tools left under the result's name is unfinished:
      // the cut-out, or the metadata tool's work file and backup beside it.
      if (writtenSince(result, before.value(result))) QFile::remove(result);
      QFile::remove(result + QStringLiteral("_exiftool_tmp"));
      QFile::remove(result + QStringLiteral("_original"));
      reason = QStringLiteral("stopped by Ctrl+C while it ran");
    } else if (failureReasons.contains(photo.path())) {
      reason = failureReasons.value(photo.path());
    } else if (writtenSince(result, before.value(result))) {
      ++succeeded;
      continue;
    } else if (stopping) {
      continue;  // among the photos never started
    } else {
      reason = QStringLiteral("no result was written (rembg failed)");
    }
    failures << QStringLiteral("  ") + photo.path() + QStringLiteral(": ") + reason;
  }

  toolkit::writeErrorLine(QStringLiteral("Done: %1 of %2 photos.").arg(succeeded).arg(total));
  if (!failures.isEmpty()) {
    toolkit::writeErrorLine(QStringLiteral("Failed: %1:").arg(failures.size()));
    toolkit::writeErrorLine(failures.join(QLatin1Char('\n')));
  }
  if (notStarted > 0) toolkit::writeErrorLine(QStringLiteral("Not started: %1.").arg(notStarted));
  if (stopping) return kInterrupted;
  return failures.isEmpty() && notStarted == 0 ? kDone : kSomeFailed;
}

}  // namespace

int runCommandLine(const QStringList& arguments) {
  const ParsedCommandLine parsed = parseCommandLine(arguments);
  if (!parsed.options) return usageError(parsed.error);
  const CommandLineOptions& options = *parsed.options;
  switch (options.action) {
    case CommandLineOptions::Action::help:
      toolkit::writeLine(commandLineUsage().chopped(1));
      return kDone;
    case CommandLineOptions::Action::version:
      toolkit::writeLine(QStringLiteral("cutwell ") + QCoreApplication::applicationVersion());
      return kDone;
    case CommandLineOptions::Action::listModels:
      for (const auto& [name, description] : processModels())
        toolkit::writeLine(name + QStringLiteral(": ") + description);
      return kDone;
    case CommandLineOptions::Action::run:
      break;
  }

  const CollectedPhotos collected = collectPhotos(options.paths);
  for (const QString& missing : collected.missing)
    toolkit::writeErrorLine(QStringLiteral("cutwell: no such file or folder: ") + missing);
  if (!collected.missing.isEmpty()) return kUsageError;
  if (collected.photos.isEmpty()) return usageError(QStringLiteral("no photos found in the paths given"));

  if (!toolsPresent()) return kToolMissing;
  return runPhotos(options, collected.photos);
}
