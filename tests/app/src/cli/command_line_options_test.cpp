/*
 * Checks how a list of arguments becomes either a set of options or an error text. Two tables
 * drive the same parser: one asks which options refuse a value and with what words, the other how
 * values, paths and the "--" separator are read. A refused line yields no options at all, only the
 * error, so each loop looks at whether options are there before it reads them.
 */
#include "app/src/cli/command_line_options.h"

#include <gtest/gtest.h>

#include "tests/support/qt_printers.h"

namespace {

using Action = CommandLineOptions::Action;

// A value is refused as soon as there is an "=", even with nothing after it, as "--version="
// shows. The error names the option without the value that was given.
TEST(CommandLineOptionsTest, OptionsThatTakeNoValueRefuseOne) {
  struct Case {
    QStringList arguments;
    QString error;  // empty: accepted
    // Compared in accepted cases only; the refused ones leave it at its default because there are
    // no options to hold an action.
    Action action = Action::run;
  };
  const Case cases[] = {
      {{QStringLiteral("--help")}, {}, Action::help},
      {{QStringLiteral("-h")}, {}, Action::help},
      {{QStringLiteral("--version")}, {}, Action::version},
      {{QStringLiteral("--list-models")}, {}, Action::listModels},
      {{QStringLiteral("--help=x")}, QStringLiteral("--help takes no value")},
      {{QStringLiteral("--version=")}, QStringLiteral("--version takes no value")},
      {{QStringLiteral("--list-models=u2net")}, QStringLiteral("--list-models takes no value")},
      {{QStringLiteral("-m"), QStringLiteral("u2net"), QStringLiteral("--per-photo=no"),
        QStringLiteral("a.jpg")},
       QStringLiteral("--per-photo takes no value")},
      // After another option, and before one: still refused.
      {{QStringLiteral("-m"), QStringLiteral("u2net"), QStringLiteral("--help=1"),
        QStringLiteral("a.jpg")},
       QStringLiteral("--help takes no value")},
      // Short options are never split at "=": "-h=x" is no option at all.
      {{QStringLiteral("-h=x")}, QStringLiteral("unknown option -h=x")},
      // The next argument is a path, never the value of a value-less option.
      {{QStringLiteral("--help"), QStringLiteral("x")}, {}, Action::help},
  };
  for (const Case& c : cases) {
    const ParsedCommandLine parsed = parseCommandLine(c.arguments);
    const std::string name = c.arguments.join(QLatin1Char(' ')).toStdString();
    if (c.error.isEmpty()) {
      // ASSERT rather than EXPECT, since the next line dereferences the options.
      ASSERT_TRUE(parsed.options.has_value()) << name << ": " << parsed.error.toStdString();
      EXPECT_EQ(parsed.options->action, c.action) << name;
    } else {
      EXPECT_FALSE(parsed.options.has_value()) << name;
      EXPECT_EQ(parsed.error, c.error) << name;
    }
  }
}

// Both spellings of a value must give the same result: "--jobs=3" yields 3 just as "-j" followed
// by "2" yields 2. Once "--" is seen, even "--help=x" is a path and no longer an error. A lone "-"
// is a path as well.
TEST(CommandLineOptionsTest, ValuesAfterAnEqualsSignOrAsTheNextArgument) {
  struct Case {
    QStringList arguments;
    QString model;
    // 0 stands for no number of jobs given, as in the cases without -j or --jobs.
    int jobs;
    QStringList paths;
    bool perPhoto = false;
  };
  const Case cases[] = {
      {{QStringLiteral("--model=u2net"), QStringLiteral("--jobs=3"), QStringLiteral("a.jpg")},
       QStringLiteral("u2net"),
       3,
       {QStringLiteral("a.jpg")}},
      {{QStringLiteral("-m"), QStringLiteral("silueta"), QStringLiteral("-j"), QStringLiteral("2"),
        QStringLiteral("--"), QStringLiteral("--help=x")},
       QStringLiteral("silueta"),
       2,
       {QStringLiteral("--help=x")}},
      // A value may hold "=" itself; only the first one splits.
      {{QStringLiteral("--model=u2net"), QStringLiteral("a=b.jpg"), QStringLiteral("-")},
       QStringLiteral("u2net"),
       0,
       {QStringLiteral("a=b.jpg"), QStringLiteral("-")}},
      // Asked for anywhere among the paths; a path after "--" is only a path.
      {{QStringLiteral("a.jpg"), QStringLiteral("--per-photo"), QStringLiteral("-m"),
        QStringLiteral("u2net"), QStringLiteral("--"), QStringLiteral("--per-photo")},
       QStringLiteral("u2net"),
       0,
       {QStringLiteral("a.jpg"), QStringLiteral("--per-photo")},
       true},
  };
  for (const Case& c : cases) {
    const ParsedCommandLine parsed = parseCommandLine(c.arguments);
    const std::string name = c.arguments.join(QLatin1Char(' ')).toStdString();
    ASSERT_TRUE(parsed.options.has_value()) << name << ": " << parsed.error.toStdString();
    // Naming a model, jobs or paths leaves the action at run.
    EXPECT_EQ(parsed.options->action, Action::run) << name;
    EXPECT_EQ(parsed.options->model, c.model) << name;
    EXPECT_EQ(parsed.options->jobs, c.jobs) << name;
    EXPECT_EQ(parsed.options->paths, c.paths) << name;
    EXPECT_EQ(parsed.options->perPhoto, c.perPhoto) << name;
  }
}

}  // namespace
