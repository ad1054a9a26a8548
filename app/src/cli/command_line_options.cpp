#include "app/src/cli/command_line_options.h"

#include "app/src/batch/batch_bound.h"
#include "app/src/batch/process_models.h"
#include "app/src/cli/program_options.h"

namespace {

QStringList modelNames() {
  QStringList names;
  for (const auto& [name, description] : processModels()) names << name;
  return names;
}

ParsedCommandLine failure(const QString& error) {
  return {.options = std::nullopt, .error = error};
}

}  // namespace

QString commandLineUsage() {
  return QStringLiteral(
      "Usage: cutwell --model NAME [--jobs N] [--per-photo] PATH...\n"
      "Cuts the background out of every photo given, or found in the folders given,\n"
      "and writes the result as NAME/<photo>.png beside each photo, with its EXIF.\n"
      "Without any argument the window opens.\n"
      "\n"
      "  -m, --model NAME   the segmentation model (see --list-models)\n"
      "  -j, --jobs N       photos processed at once (default: $CUTWELL_JOBS, else a\n"
      "                     third of the processors)\n"
      "      --per-photo    one rembg command per photo, without warm workers\n"
      "      --list-models  the models with their descriptions\n"
      "  -h, --help         this text\n"
      "      --version      the program's version\n"
      "  --                 what follows is a path, even when it begins with '-'\n"
      "\n"
      "Exit status: 0 every photo done, 1 some failed, 2 usage error, 3 a tool is\n"
      "missing, 4 the program's own library could not be loaded, 130 stopped with\n"
      "Ctrl+C, 143 or 129 ended from outside by SIGTERM or SIGHUP (the running\n"
      "tools ended and what they half wrote removed).\n");
}

ParsedCommandLine parseCommandLine(const QStringList& arguments) {
  CommandLineOptions options;
  bool modelGiven = false;
  bool onlyPaths = false;
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    const QString& argument = arguments[i];
    if (onlyPaths || !argument.startsWith(QLatin1Char('-')) || argument == QStringLiteral("-")) {
      options.paths << argument;
      continue;
    }
    if (argument == QStringLiteral("--")) {
      onlyPaths = true;
      continue;
    }
    QString name = argument;
    std::optional<QString> value;
    if (const qsizetype equals = argument.indexOf(QLatin1Char('='));
        argument.startsWith(QStringLiteral("--")) && equals > 0) {
      name = argument.left(equals);
      value = argument.mid(equals + 1);
    }
    const auto takeValue = [&]() -> std::optional<QString> {
      if (value) return value;
      if (i + 1 >= arguments.size()) return std::nullopt;
      return arguments[++i];
    };
    const QByteArray written = name.toUtf8();
    const ProgramOptions::Option* option =
        ProgramOptions::commandLineOption(std::string_view(written.constData(), written.size()));
    if (!option) return failure(QStringLiteral("unknown option %1").arg(argument));
    if (!option->takesValue && value) return failure(QStringLiteral("%1 takes no value").arg(name));
    using Action = CommandLineOptions::Action;
    using Meaning = ProgramOptions::Meaning;
    switch (option->meaning) {
      case Meaning::help:
        options.action = Action::help;
        break;
      case Meaning::version:
        options.action = Action::version;
        break;
      case Meaning::listModels:
        options.action = Action::listModels;
        break;
      case Meaning::perPhoto:
        options.perPhoto = true;
        break;
      case Meaning::model: {
        const std::optional<QString> model = takeValue();
        if (!model) return failure(QStringLiteral("%1 needs a model name").arg(name));
        options.model = *model;
        modelGiven = true;
        break;
      }
      case Meaning::jobs: {
        const std::optional<QString> jobs = takeValue();
        const std::optional<int> count = jobs ? parseJobCount(*jobs) : std::nullopt;
        if (!count)
          return failure(QStringLiteral("%1 needs a whole number of at least 1").arg(name));
        options.jobs = *count;
        break;
      }
      case Meaning::none:
        return failure(QStringLiteral("unknown option %1").arg(argument));
    }
  }
  if (options.action != CommandLineOptions::Action::run) return {.options = options, .error = {}};
  if (!modelGiven) return failure(QStringLiteral("which model? Give --model NAME"));
  if (!modelNames().contains(options.model)) {
    return failure(QStringLiteral("unknown model \"%1\"; the models are: %2")
                       .arg(options.model, modelNames().join(QStringLiteral(", "))));
  }
  if (options.paths.isEmpty()) return failure(QStringLiteral("no photo or folder given"));
  return {.options = options, .error = {}};
}
