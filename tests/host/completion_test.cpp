// The bash completion (host/cutwell.bash, installed as
// share/bash-completion/completions/cutwell), tried in a real bash with
// bash-completion loaded and the built cutwell on PATH: the function that
// `complete -p cutwell` names is called as bash calls it on Tab.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include "app/src/batch/process_models.h"
#include "app/src/cli/command_line_options.h"
#include "tests/support/qt_printers.h"
#include "tests/support/sandbox.h"
#include "tests/support/tab_completion.h"

namespace {

using testsupport::Sandbox;
using testsupport::TabOffer;

// Each test gets its own sandbox with the same small set of files, presses Tab once per offer()
// call and compares the offered words as a set, so their order does not count.
class CompletionTest : public testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp returns at once and the test body does not run, so the files below are not
    // needed then.
    if (!QFileInfo::exists(QString::fromLatin1(testsupport::kBashCompletionScript)))
      GTEST_SKIP() << "no bash-completion: run scripts/setup";
    // What _filedir offers, in the working folder.
    sandbox.writeFile(QStringLiteral("work/photo.jpg"));
    // Writing the cat brings the folder "photos" into being, so "ph" has both a file and a folder
    // to match. The cat itself lies a level deeper and is not expected in any offer.
    sandbox.writeFile(QStringLiteral("work/photos/cat.jpg"));
    // A path that looks like an option: a lone "-" must offer it after "--", but must leave it out
    // where options are still possible.
    sandbox.writeFile(QStringLiteral("work/-odd.jpg"));
    sandbox.writeFile(QStringLiteral("work/notes.txt"));
  }

  // Tab after `words` (the last one is the word being completed), with `path` as PATH.
  TabOffer offer(const QStringList& words, const QString& line = {},
                 const QString& path = QFileInfo(QStringLiteral(ZR_CUTWELL)).absolutePath() +
                                       QStringLiteral(":/usr/bin:/bin")) const {
    // The default PATH has the built program's folder first, so it is found before a cutwell in
    // /usr/bin.
    const TabOffer tab = testsupport::offerOnTab(
        {.completionFile = QStringLiteral(ZR_SOURCE_DIR "/host/cutwell.bash"),
         .path = path,
         .home = sandbox.makeDir(QStringLiteral("home")),
         .workingDirectory = sandbox.path(QStringLiteral("work"))},
        words, line);
    // EXPECT rather than ASSERT, because a fatal assertion needs a function that returns void.
    EXPECT_EQ(tab.exitCode, 0) << tab.err.toStdString();
    return tab;
  }

  // The expected names come from the app's own table, so a model added there is expected here too.
  // The empty default prefix matches every name.
  static QSet<QString> models(const QString& prefix = {}) {
    QSet<QString> names;
    for (const auto& [name, description] : processModels())
      if (name.startsWith(prefix)) names << name;
    return names;
  }

  Sandbox sandbox;
};

TEST_F(CompletionTest, IsRegisteredForTheProgramsName) {
  const TabOffer tab = offer({QStringLiteral("cutwell"), QString()});
  // The function's name is left open, but nothing else is: "complete -F _x cutwell" passes, while
  // an added "-o nospace" fails.
  EXPECT_TRUE(tab.spec.contains(QRegularExpression(QStringLiteral("^complete -F \\S+ cutwell$"))))
      << tab.spec.toStdString();
  EXPECT_EQ(tab.err, QString());
}

TEST_F(CompletionTest, OffersTheOptionsOfTheHelp) {
  // The lookbehind refuses a dash that follows a letter, digit, underscore or dash, so
  // "--list-models" is taken whole and a hyphenated word like "built-in" adds no "-in".
  QSet<QString> options;
  for (const QRegularExpressionMatch& match :
       QRegularExpression(QStringLiteral("(?<![\\w-])(--?[a-z][a-z-]*)"))
           .globalMatch(commandLineUsage()))
    options << match.captured(1);
  // Stops here if the pattern no longer finds the options in the help, since two empty sets would
  // compare equal below.
  ASSERT_TRUE(options.contains(QStringLiteral("--list-models")));
  // Equality works both ways: an option missing from the completion fails, and so does one the
  // help does not mention.
  EXPECT_EQ(offer({QStringLiteral("cutwell"), QStringLiteral("-")}).words, options);
}

TEST_F(CompletionTest, OffersWhatBelongsAfterEachWord) {
  const QString cutwell = QStringLiteral("cutwell");
  const struct {
    const char* what;
    QStringList words;
    QSet<QString> offered;
    QString line = {};  // as typed, when not the words joined by spaces
  } cases[] = {
      {"a long option by its beginning",
       {cutwell, QStringLiteral("--mo")},
       {QStringLiteral("--model")}},
      {"every model after -m", {cutwell, QStringLiteral("-m"), QString()}, models()},
      {"the models that begin so after --model",
       {cutwell, QStringLiteral("--model"), QStringLiteral("isnet")},
       models(QStringLiteral("isnet"))},
      // Bash splits "--model=u2net_" at the "=" into three words.
      {"the models after --model=",
       {cutwell, QStringLiteral("--model"), QStringLiteral("="), QStringLiteral("u2net_")},
       models(QStringLiteral("u2net_")),
       QStringLiteral("cutwell --model=u2net_")},
      {"nothing after an option that takes no value",
       {cutwell, QStringLiteral("--help"), QStringLiteral("="), QString()},
       {},
       QStringLiteral("cutwell --help=")},
      {"files and folders for a path",
       {cutwell, QStringLiteral("-m"), QStringLiteral("u2net"), QStringLiteral("ph")},
       {QStringLiteral("photo.jpg"), QStringLiteral("photos")}},
      {"every file and folder in the window's form",
       {cutwell, QString()},
       {QStringLiteral("photo.jpg"), QStringLiteral("photos"), QStringLiteral("-odd.jpg"),
        QStringLiteral("notes.txt")}},
      {"after --, a path that begins with -",
       {cutwell, QStringLiteral("-m"), QStringLiteral("u2net"), QStringLiteral("--"),
        QStringLiteral("-")},
       {QStringLiteral("-odd.jpg")}},
      {"nothing for the number of --jobs", {cutwell, QStringLiteral("--jobs"), QString()}, {}},
  };
  // A failed case does not stop the ones after it, and the trace names the case, also for the exit
  // code checked inside offer().
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const TabOffer tab = offer(c.words, c.line);
    EXPECT_EQ(tab.words, c.offered);
    EXPECT_EQ(tab.err, QString());
  }
}

TEST_F(CompletionTest, NoProgramNoModelsAndNoNoise) {
  // The completion asks the program for its models; a missing one says nothing.
  const TabOffer tab = offer({QStringLiteral("cutwell"), QStringLiteral("-m"), QString()}, {},
                             QStringLiteral("/usr/bin:/bin"));
  // Holds only where /usr/bin and /bin have no cutwell of their own, as one there would be asked
  // for its models.
  EXPECT_EQ(tab.words, QSet<QString>());
  EXPECT_EQ(tab.err, QString());
}

}  // namespace
