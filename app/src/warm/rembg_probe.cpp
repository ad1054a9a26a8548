#include "app/src/warm/rembg_probe.h"

#include <QDateTime>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <thread>

#include "app/src/batch/process_models.h"
#include "app/src/warm/installed_script.h"
#include "app/src/warm/rembg_interpreter.h"
#include "app/tools/services/rembg_failure.h"
#include "app/tools/tool_command.h"

namespace {

// The variables that rembg's folder rules read.
constexpr const char* kFolderVariables[] = {"U2NET_HOME", "REMBG_HOME", "XDG_DATA_HOME", "HOME",
                                            "MODEL_CHECKSUM_DISABLED"};

// What tells one installed rembg from another, as a text: the command and its
// file time and size (its first line, and so the interpreter and options it
// names, is in that file), and the variables its folders follow. Only a stat:
// the main thread asks.
QString keyOf(const QString& rembgPath) {
  const QFileInfo command(rembgPath);
  QStringList parts = {command.absoluteFilePath(),
                       QString::number(command.lastModified().toMSecsSinceEpoch()),
                       QString::number(command.size())};
  for (const char* name : kFolderVariables) {
    parts << (qEnvironmentVariableIsSet(name) ? QStringLiteral("=") + qEnvironmentVariable(name)
                                              : QStringLiteral("-"));
  }
  return parts.join(QChar(0));
}

RembgFacts withoutKeywords(const QString& why) {
  RembgFacts facts;
  facts.whyNoKeywords = why;
  return facts;
}

// The facts in the probe's answer, a JSON object on its last line.
RembgFacts factsIn(const toolkit::ProcessOutcome& outcome) {
  const QStringList lines = outcome.standardOutput.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  const QJsonDocument answer =
      QJsonDocument::fromJson(lines.isEmpty() ? QByteArray() : lines.last().toUtf8());
  if (!answer.isObject()) {
    const QStringList said = outcome.standardError.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return withoutKeywords(
        QStringLiteral("rembg_probe.py exited with %1 without an answer").arg(outcome.exitCode) +
        (said.isEmpty() ? QString() : QStringLiteral(": ") + said.last()));
  }
  const QJsonObject fields = answer.object();
  RembgFacts facts;
  facts.version = fields.value(QLatin1String("version")).toString();
  if (fields.value(QLatin1String("keywords")).isObject()) {
    facts.keywords = QJsonDocument(fields.value(QLatin1String("keywords")).toObject())
                         .toJson(QJsonDocument::Compact);
  } else {
    const QJsonObject importFailed = fields.value(QLatin1String("importFailed")).toObject();
    facts.whyNoKeywords =
        importFailed.isEmpty()
            ? fields.value(QLatin1String("whyNoKeywords")).toString()
            : RembgFailure::importReason(
                  {.lastLine = importFailed.value(QLatin1String("lastLine")).toString(),
                   .printed = importFailed.value(QLatin1String("printed")).toString()});
    if (facts.whyNoKeywords.isEmpty())
      facts.whyNoKeywords = QStringLiteral("rembg i's options cannot be read");
  }
  const QJsonObject models = fields.value(QLatin1String("models")).toObject();
  for (auto model = models.begin(); model != models.end(); ++model) {
    const QJsonObject place = model.value().toObject();
    ModelFiles::Places places{.files = {},
                              .checked = place.value(QLatin1String("checked")).toBool(true)};
    for (const QJsonValue& file : place.value(QLatin1String("files")).toArray())
      places.files << file.toString();
    facts.models[model.key()] = places;
  }
  return facts;
}

// Runs the probe on the interpreter of the rembg at `rembgPath`.
RembgFacts probe(const QString& rembgPath) {
  const ToolResult<RembgInterpreter> found = RembgInterpreter::of(rembgPath);
  if (!found) return withoutKeywords(found.failure().reason);
  const RembgInterpreter& interpreter = found.value();
  const QString script = rembgProbeScript();
  if (script.isEmpty()) {
    return withoutKeywords(
        QStringLiteral("the program rembg_probe.py is not installed beside cutwell"));
  }
  QStringList command = QStringList{interpreter.path} + interpreter.options;
  command << QStringLiteral("-B") << script;
  for (const auto& [model, description] : processModels()) command << model;
  ToolCommand::printProcessLine(command);
  const ToolResult<toolkit::ProcessOutcome> outcome = ToolCommand::outcomeOf(command);
  if (!outcome) {
    return withoutKeywords(QStringLiteral("cannot start ") + interpreter.path +
                           QStringLiteral(" for ") + rembgPath + QStringLiteral(": ") +
                           outcome.failure().reason);
  }
  return factsIn(outcome.value());
}

}  // namespace

QString rembgProbeScript() {
  return installedScript(QStringLiteral("rembg_probe.py"));
}

RembgProbe& RembgProbe::shared() {
  // Never destroyed: a probe still running at exit may still answer.
  static auto* probe = new RembgProbe;
  return *probe;
}

RembgProbe::Answer RembgProbe::answerFor(const QString& rembgPath) {
  const QString key = keyOf(rembgPath);
  const std::lock_guard lock(mutex_);
  const auto known = answers_.find(key);
  if (known != answers_.end()) return known->second;
  std::promise<std::shared_ptr<const RembgFacts>> promise;
  Answer answer = promise.get_future().share();
  answers_.emplace(key, answer);
  // A thread of its own: the probe joins no run's processes, so no run's
  // stop cuts its answer short.
  std::thread([promise = std::move(promise), rembgPath]() mutable {
    try {
      promise.set_value(std::make_shared<const RembgFacts>(probe(rembgPath)));
    } catch (...) {
      promise.set_value(std::make_shared<const RembgFacts>(
          withoutKeywords(QStringLiteral("rembg_probe.py could not be run"))));
    }
  }).detach();
  return answer;
}

std::shared_ptr<const RembgFacts> RembgProbe::factsOf(const QString& rembgPath) {
  return answerFor(rembgPath).get();
}

std::shared_ptr<const RembgFacts> RembgProbe::knownFacts(const QString& rembgPath) {
  const Answer answer = answerFor(rembgPath);
  if (answer.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return nullptr;
  return answer.get();
}

ModelFiles::Places RembgProbe::placesOf(const QString& model, const QString& rembgPath) {
  const std::shared_ptr<const RembgFacts> facts = knownFacts(rembgPath);
  if (facts) {
    const auto found = facts->models.find(model);
    if (found != facts->models.end()) return found->second;
  }
  return ModelFiles::writtenPlaces(model);
}
