#include "app/src/batch/console_reporter.h"

#include "app/core/zr_formatters_mixin.h"
#include "toolkit/foundation/console.h"

namespace {

// Only a count of exactly 1 takes the singular, so 0 reads "0 photos were".
QString plural(qsizetype count, const char* one, const char* many) {
  return QString::number(count) + QLatin1Char(' ') + QString::fromLatin1(count == 1 ? one : many);
}

}  // namespace

BatchHooks consoleReporter(const QString& model) {
  return {
      .onToolMissing =
          [](int notStarted) {
            toolkit::writeLine(QStringLiteral("The background tool rembg is missing: ") +
                               plural(notStarted, "photo was", "photos were") +
                               QStringLiteral(" not processed."));
          },
      .onFetchingModel =
          [model](bool fetching) {
            if (!fetching) return;
            toolkit::writeLine(QStringLiteral("The model ") + model +
                               QStringLiteral(" is fetched with the first photo; the others start "
                                              "once it is there."));
          },
      .onStarted =
          [](const toolkit::File& source) {
            toolkit::writeLine(QStringLiteral("IN: ") + source.path());
          },
      .onCollected =
          [](const PhotoOutcome& photo) {
            if (!photo.succeeded()) {
              toolkit::writeLine(QStringLiteral("FAILED: ") + photo.source().path() +
                                 QStringLiteral(": ") + photo.text());
            }
            toolkit::writeLine(QStringLiteral("OUT: ") + photo.source().path());
          },
      .onRunEnded =
          [](const BatchOutcome& outcome) {
            toolkit::writeLine(ZRFormattersMixin::formatDuration(outcome.elapsedMs));
          }};
}
