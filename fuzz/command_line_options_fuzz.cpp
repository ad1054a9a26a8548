// The command-line options. The input is the arguments, separated by zero
// bytes, as UTF-8. Properties: an accepted run names a known model, a bound
// of at least one or none, and only paths that were given, in their order;
// an option that takes no value refuses one wherever the options are still
// read (first, or last after accepted arguments without "--").
#include <QSet>

#include "app/src/batch/process_models.h"
#include "app/src/cli/command_line_options.h"
#include "fuzz/fuzz_input.h"

namespace {

QStringList argumentsOf(const std::uint8_t* data, std::size_t size) {
  return QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size))
      .split(QChar(u'\0'));
}

bool isSubsequence(const QStringList& part, const QStringList& whole) {
  qsizetype at = 0;
  for (const QString& item : part) {
    while (at < whole.size() && whole[at] != item) ++at;
    if (at == whole.size()) return false;
    ++at;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QStringList arguments = argumentsOf(data, size);
  const QString shown = arguments.join(QLatin1Char(' '));
  const ParsedCommandLine parsed = parseCommandLine(arguments);
  fuzz::check(parsed.options.has_value() == parsed.error.isEmpty(),
              "neither options nor an error, or both", shown);
  if (parsed.options && parsed.options->action == CommandLineOptions::Action::run) {
    const CommandLineOptions& options = *parsed.options;
    QSet<QString> models;
    for (const auto& [name, description] : processModels()) models.insert(name);
    fuzz::check(models.contains(options.model), "a run with an unknown model", shown);
    fuzz::check(options.jobs >= 0, "a negative bound", shown);
    fuzz::check(!options.paths.isEmpty(), "a run without paths", shown);
    fuzz::check(isSubsequence(options.paths, arguments), "paths that were not given in that order",
                shown);
  }

  for (const char* option : {"--help", "--version", "--list-models"}) {
    const QString refused =
        QString::fromLatin1(option) + QStringLiteral("=") + arguments.value(0).left(8);
    const QString expected = QString::fromLatin1(option) + QStringLiteral(" takes no value");
    const ParsedCommandLine first = parseCommandLine(QStringList{refused} + arguments);
    fuzz::check(!first.options && first.error == expected, "a value taken by an option without one",
                shown);
    if (parsed.options && !arguments.contains(QStringLiteral("--"))) {
      const ParsedCommandLine last = parseCommandLine(arguments + QStringList{refused});
      fuzz::check(!last.options && last.error == expected,
                  "a value taken by an option without one, after the others", shown);
    }
  }
  return 0;
}
