#pragma once

// What the batch and page tests share: photos with camera tags in a tool
// sandbox, the console lines a run writes, and running a batch to its end.

#include <gtest/gtest.h>

#include <QMap>
#include <QRegularExpression>
#include <QStringList>
#include <chrono>
#include <memory>
#include <optional>

#include "app/src/batch/batch_runner.h"
#include "tests/support/event_pump.h"
#include "tests/support/exif_probe.h"
#include "tests/support/fixtures.h"
#include "tests/support/tool_sandbox.h"
#include "toolkit/foundation/task.h"

namespace batchtest {

inline const QMap<QString, QString> kCameraTags = {
    {QStringLiteral("Make"), QStringLiteral("Nikon")},
    {QStringLiteral("Model"), QStringLiteral("Z 6")}};

// A JPEG with camera tags at `relative` inside the sandbox; its absolute path.
inline QString photo(const testsupport::Sandbox& sandbox, const QString& relative) {
  const QString path = sandbox.writeFile(relative, testsupport::tinyJpeg());
  testsupport::exif::write(path, kCameraTags);
  return path;
}

// The lines of a run's console output that the runner itself writes (the
// tools' "[PROCESS]" lines and the line that says a run goes on with one
// rembg command per photo left out), with the elapsed time shown as "TIME".
inline QStringList runnerLines(const QByteArray& output) {
  QStringList lines;
  for (const QString& line :
       QString::fromUtf8(output).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
    if (line.contains(QStringLiteral("[PROCESS]")) ||
        line.startsWith(QStringLiteral("rembg runs once per photo: ")))
      continue;
    const bool elapsed =
        line == QStringLiteral("--") ||
        line.contains(QRegularExpression(QStringLiteral(R"(^\d+:\d\d:\d\d\.\d{6}$)")));
    lines << (elapsed ? QStringLiteral("TIME") : line);
  }
  return lines;
}

// Whether `lines` (runnerLines) are those of a run of the photos at `paths`,
// each once: their IN lines in the order given, each OUT after its IN (a
// photo's OUT may come after later photos' IN lines: its EXIF is copied while
// the next one is cut), and the elapsed time last.
inline testing::AssertionResult ranInOrder(const QStringList& lines, const QStringList& paths) {
  const auto failed = [&](const QString& why) {
    return testing::AssertionFailure() << why.toStdString() << " in:\n"
                                       << lines.join(QLatin1Char('\n')).toStdString();
  };
  if (lines.size() != 2 * paths.size() + 1)
    return failed(QStringLiteral("not one IN and OUT each"));
  if (lines.last() != QStringLiteral("TIME")) return failed(QStringLiteral("no time last"));
  QStringList ins;
  for (const QString& path : paths) ins << QStringLiteral("IN: ") + path;
  if (lines.filter(QRegularExpression(QStringLiteral("^IN: "))) != ins)
    return failed(QStringLiteral("not started in the order given"));
  for (qsizetype at = 0; at < paths.size(); ++at) {
    if (lines.indexOf(QStringLiteral("OUT: ") + paths[at]) < lines.indexOf(ins[at]))
      return failed(QStringLiteral("no OUT after the IN of ") + paths[at]);
  }
  return testing::AssertionSuccess();
}

// The photos at `paths`, as a run takes them.
inline PhotoQueue queueOf(const QStringList& paths) {
  PhotoQueue photos;
  for (const QString& path : paths) photos.append(toolkit::File(path));
  return photos;
}

// Runs a batch on the main loop until it ends (or a minute passes).
inline std::optional<BatchOutcome> runToEnd(PhotoQueue photos, BatchOptions options) {
  std::optional<BatchOutcome> outcome;
  toolkit::startTask([&]() -> toolkit::Task<void> {
    outcome = co_await runBatch(std::move(photos), std::move(options));
  });
  testsupport::pumpEventsUntil([&] { return outcome.has_value(); }, std::chrono::seconds(60));
  return outcome;
}

}  // namespace batchtest
