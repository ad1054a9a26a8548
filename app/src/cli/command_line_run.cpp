#include "app/src/cli/command_line_run.h"

#include <QCoreApplication>
#include <memory>
#include <optional>

#include "app/src/batch/batch_bound.h"
#include "app/src/batch/batch_runner.h"
#include "app/src/batch/photo_collector.h"
#include "app/src/batch/process_models.h"
#include "app/src/cli/command_line_options.h"
#include "app/src/cli/exit_status.h"
#include "app/src/cli/interrupt_watch.h"
#include "app/src/cli/photo_tally.h"
#include "app/src/cli/run_summary.h"
#include "app/src/warm/warm_tools.h"
#include "app/tools/services/exif_service.h"
#include "toolkit/foundation/console.h"
#include "toolkit/foundation/end_signals.h"
#include "toolkit/foundation/task.h"

namespace {

constexpr int kDone = exitCode(ExitStatus::done);
constexpr int kUsageError = exitCode(ExitStatus::usageError);
constexpr int kToolMissing = exitCode(ExitStatus::toolMissing);

int usageError(const QString& error) {
  toolkit::writeErrorLine(QStringLiteral("cutwell: ") + error);
  toolkit::writeErrorLine(QStringLiteral("Try 'cutwell --help'."));
  return kUsageError;
}

// Looks both tools up for the run; for each one missing, a line naming it
// and then its install hints, and nothing.
std::optional<FoundTools> toolsFound() {
  const FoundTools found = FoundTools::lookUp();
  const struct {
    const ToolResult<QString>& tool;
    const char* name;
  } tools[] = {{found.exiftool, "exiftool"}, {found.rembg, "rembg"}};
  bool present = true;
  for (const auto& [tool, name] : tools) {
    if (tool) continue;
    if (!present) toolkit::writeErrorLine(QString());
    present = false;
    toolkit::writeErrorLine(QStringLiteral("cutwell: %1 was not found.").arg(QLatin1String(name)));
    toolkit::writeErrorLine(tool.failure().reason.trimmed());
  }
  if (!present) return std::nullopt;
  return found;
}

int runPhotos(const CommandLineOptions& options, const FoundTools& found,
              const QList<toolkit::File>& photos, const QList<LeftOut>& leftOut) {
  const auto stop = std::make_shared<BatchStop>();
  PhotoTally tally(static_cast<int>(photos.size()));
  const InterruptWatch interrupts(
      [&] {
        toolkit::writeErrorLine(
            QStringLiteral("Stopping: no further photo starts; the running ones finish "
                           "(Ctrl+C again ends them)."));
        stop->stopStarting();
        tally.startingStopped();
      },
      [&] { stop->endRunning(); }, [&] { stop->killRunning(); }, [&] { tally.show(); });
  // Ended from outside (a logout, a closed terminal): the running photos are
  // ended at once and tidied up, as at a second Ctrl+C.
  const toolkit::EndSignals endSignals([&](int) { stop->endRunning(); });

  // The run's warm workers and exiftools, ended as it returns.
  const auto warm = std::make_shared<WarmTools>();
  PhotoQueue queue = photos;
  const int bound = batchBound(options.jobs);
  BatchTools tools = options.perPhoto ? BatchTools::perPhoto() : BatchTools::installed(warm, bound);
  // The run uses the tools just found, not a second look.
  tools.lookUpTools = [found] { return found; };
  BatchOptions batch{
      .tools = std::move(tools),
      .model = options.model,
      .bound = bound,
      .stop = stop,
      .hooks = {.onStartingTools = [&](bool starting) { tally.startingTools(starting); },
                .onStarted = [&](const toolkit::File&) { tally.started(); },
                .onCollected = [&](const PhotoOutcome& photo) { tally.collected(photo); }}};
  std::optional<BatchOutcome> outcome;
  toolkit::startTask([&, queue = std::move(queue), batch]() mutable -> toolkit::Task<void> {
    outcome = co_await runBatch(std::move(queue), std::move(batch));
    QCoreApplication::exit(0);
  });
  if (!outcome) QCoreApplication::exec();
  tally.clear();
  const int status = writeRunSummary(*outcome, photos, leftOut, interrupts.interrupted());
  return endSignals.exitCodeOr(status);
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
  // A -j makes the variable's default irrelevant; without one a bad value is
  // refused like a bad -j rather than quietly replaced.
  if (const QString refused = jobsVariable().refused; options.jobs == 0 && !refused.isEmpty()) {
    return usageError(QStringLiteral("%1 needs a whole number of at least 1, not \"%2\"")
                          .arg(QLatin1String(kJobsVariable), refused));
  }

  const CollectedPhotos collected = collectPhotos(options.paths);
  for (const QString& missing : collected.missing)
    toolkit::writeErrorLine(QStringLiteral("cutwell: no such file or folder: ") + missing);
  if (!collected.missing.isEmpty()) return kUsageError;
  if (collected.photos.isEmpty()) {
    for (const LeftOut& item : collected.leftOut)
      toolkit::writeErrorLine(QStringLiteral("cutwell: ") + item.text());
    return usageError(QStringLiteral("no photos found in the paths given"));
  }

  const std::optional<FoundTools> found = toolsFound();
  if (!found) return kToolMissing;
  // Stand-ins for exiftool that a killed run left behind.
  ExifService::removeStaleLinks();
  return runPhotos(options, *found, collected.photos, collected.leftOut);
}
