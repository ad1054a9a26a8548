// The manual page as built (build/host/cutwell.1.gz, installed as
// share/man/man1/cutwell.1.gz): it renders without a warning from man, fits
// 80 columns, and carries what the program itself has: every option of its
// --help, every model, every exit status, every environment variable it
// reads, and its version.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>

#include "app/src/batch/process_models.h"
#include "app/src/cli/command_line_options.h"
#include "tests/support/qt_printers.h"
#include "tests/support/run_program.h"

namespace {

using testsupport::ProgramRun;
using testsupport::runProgram;

const QString kPage = QStringLiteral(ZR_MANUAL_PAGE);

QProcessEnvironment manEnvironment() {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
  env.insert(QStringLiteral("MANWIDTH"), QStringLiteral("80"));
  env.remove(QStringLiteral("MAN_KEEP_FORMATTING"));
  return env;
}

// The page as a reader sees it at 80 columns, as plain text.
QString rendered() {
  const ProgramRun man =
      runProgram(QStringLiteral("man"), {QStringLiteral("-l"), kPage}, manEnvironment());
  EXPECT_EQ(man.exitCode, 0) << man.err.toStdString();
  return man.out;
}

// The rendered page's sections by heading ("OPTIONS", "EXIT STATUS", ...).
QMap<QString, QString> sections(const QString& page) {
  static const QRegularExpression heading(QStringLiteral("^([A-Z][A-Z ]+)$"),
                                          QRegularExpression::MultilineOption);
  QMap<QString, QString> result;
  QRegularExpressionMatchIterator it = heading.globalMatch(page);
  QRegularExpressionMatch current;
  while (it.hasNext()) {
    const QRegularExpressionMatch next = it.next();
    if (current.hasMatch()) {
      result[current.captured(1)] =
          page.mid(current.capturedEnd(), next.capturedStart() - current.capturedEnd());
    }
    current = next;
  }
  if (current.hasMatch()) result[current.captured(1)] = page.mid(current.capturedEnd());
  return result;
}

// Whether `word` stands on its own in `text` (not part of a longer option or name).
bool mentions(const QString& text, const QString& word) {
  return text.contains(QRegularExpression(QStringLiteral("(?<![\\w-])") +
                                          QRegularExpression::escape(word) +
                                          QStringLiteral("(?![\\w-])")));
}

// Whether `tag` begins an entry of a tagged list (".TP"), as in "       130    Stopped".
bool hasEntry(const QString& section, const QString& tag) {
  return section.contains(QRegularExpression(
      QStringLiteral("^ {7}") + QRegularExpression::escape(tag) + QStringLiteral("(\\s|$)"),
      QRegularExpression::MultilineOption));
}

QString sourceFile(const QString& relative) {
  QFile file(QStringLiteral(ZR_SOURCE_DIR "/") + relative);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << relative.toStdString();
  return QString::fromUtf8(file.readAll());
}

QSet<QString> allMatches(const QString& text, const QRegularExpression& pattern) {
  QSet<QString> found;
  for (const QRegularExpressionMatch& match : pattern.globalMatch(text)) found << match.captured(1);
  return found;
}

TEST(ManualPageTest, RendersWithoutWarningsWithinEightyColumns) {
  // What lintian runs on every manual page of a package.
  const ProgramRun check =
      runProgram(QStringLiteral("man"),
                 {QStringLiteral("--warnings"), QStringLiteral("-E"), QStringLiteral("UTF-8"),
                  QStringLiteral("-l"), QStringLiteral("-Tutf8"), QStringLiteral("-Z"), kPage},
                 manEnvironment());
  EXPECT_EQ(check.exitCode, 0);
  EXPECT_EQ(check.err, QString());
  EXPECT_FALSE(check.out.isEmpty());

  const QString page = rendered();
  for (const QString& line : page.split(QLatin1Char('\n'))) {
    EXPECT_LE(line.toUcs4().size(), 80) << line.toStdString();
  }
  for (const char* heading : {"NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "EXIT STATUS",
                              "ENVIRONMENT", "FILES", "EXAMPLES"}) {
    EXPECT_TRUE(sections(page).contains(QString::fromLatin1(heading))) << heading;
  }
}

TEST(ManualPageTest, CarriesTheProgramsVersion) {
  const ProgramRun version = runProgram(QStringLiteral(ZR_CUTWELL), {QStringLiteral("--version")});
  ASSERT_EQ(version.exitCode, 0) << version.err.toStdString();
  const QString name = version.out.trimmed();  // "cutwell 0.1"
  ASSERT_TRUE(name.startsWith(QStringLiteral("cutwell "))) << name.toStdString();
  // The footer line: "cutwell 0.1     <date>     CUTWELL(1)".
  const QString page = rendered();
  const QString footer = page.trimmed().split(QLatin1Char('\n')).last();
  EXPECT_TRUE(footer.startsWith(name + QLatin1Char(' '))) << footer.toStdString();
}

TEST(ManualPageTest, DescribesEveryOptionOfTheHelpAndEveryModel) {
  const QString options = sections(rendered()).value(QStringLiteral("OPTIONS"));
  const QSet<QString> helpOptions = allMatches(
      commandLineUsage(), QRegularExpression(QStringLiteral("(?<![\\w-])(--?[a-z][a-z-]*)")));
  ASSERT_TRUE(helpOptions.contains(QStringLiteral("--model")));
  for (const QString& option : helpOptions)
    EXPECT_TRUE(mentions(options, option)) << option.toStdString();
  for (const auto& [model, description] : processModels())
    EXPECT_TRUE(mentions(options, model)) << model.toStdString();
}

TEST(ManualPageTest, ListsEveryExitStatusOfTheReadmeAndTheProgram) {
  QSet<QString> statuses = allMatches(
      sourceFile(QStringLiteral("README.md")),
      QRegularExpression(QStringLiteral("^\\| (\\d+) \\|"), QRegularExpression::MultilineOption));
  statuses += allMatches(sourceFile(QStringLiteral("app/src/cli/exit_status.h")),
                         QRegularExpression(QStringLiteral("=\\s*(\\d+),")));
  ASSERT_TRUE(statuses.contains(QStringLiteral("130"))) << "both sources were read";
  const QString exitStatus = sections(rendered()).value(QStringLiteral("EXIT STATUS"));
  for (const QString& status : statuses)
    EXPECT_TRUE(hasEntry(exitStatus, status)) << status.toStdString();
}

TEST(ManualPageTest, TheHelpNamesEveryExitStatusOfThePage) {
  const QSet<QString> statuses =
      allMatches(sections(rendered()).value(QStringLiteral("EXIT STATUS")),
                 QRegularExpression(QStringLiteral("^ {7}(\\d+)(?:\\s|$)"),
                                    QRegularExpression::MultilineOption));
  ASSERT_TRUE(statuses.contains(QStringLiteral("143"))) << "the page's list was read";
  const QString help = commandLineUsage().section(QStringLiteral("Exit status:"), 1);
  for (const QString& status : statuses)
    EXPECT_TRUE(mentions(help, status)) << status.toStdString();
}

TEST(ManualPageTest, ExplainsEveryEnvironmentVariableTheProgramReads) {
  // Every variable our own code reads by name...
  static const QRegularExpression read(QStringLiteral(
      "(?:getenv|qgetenv|qEnvironmentVariable(?:IsSet|IsEmpty|IntValue)?)\\(\"([A-Z_0-9]+)\""));
  QSet<QString> variables;
  for (const char* folder : {"app", "toolkit", "host"}) {
    QDirIterator files(QStringLiteral(ZR_SOURCE_DIR "/") + QLatin1String(folder),
                       {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
      QFile file(files.next());
      if (file.open(QIODevice::ReadOnly))
        variables += allMatches(QString::fromUtf8(file.readAll()), read);
    }
  }
  ASSERT_TRUE(variables.contains(QStringLiteral("U2NET_HOME"))) << "the sources were read";
  // ...but the kit's SQL bridge, which cutwell never starts...
  variables.remove(QStringLiteral("TIDEWIRE"));
  // ...and the one Qt reads for us (QStandardPaths' configuration folder).
  variables << QStringLiteral("XDG_CONFIG_HOME");
  const QString environment = sections(rendered()).value(QStringLiteral("ENVIRONMENT"));
  for (const QString& variable : variables)
    EXPECT_TRUE(hasEntry(environment, variable)) << variable.toStdString();
}

}  // namespace
