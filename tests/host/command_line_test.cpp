// cutwell on the command line, run as a user or a script runs it: the built
// program as a child process, a fake rembg and the real exiftool on PATH,
// real folders of photos.
#include <signal.h>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <ctime>

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>

#include "tests/host/tmux_terminal.h"
#include "tests/support/exif_probe.h"
#include "tests/support/fake_rembg.h"
#include "tests/support/fixtures.h"
#include "tests/support/install_hints.h"
#include "tests/support/qt_printers.h"
#include "tests/support/sandbox.h"
#include "tests/support/scoped_env.h"

namespace {

using testsupport::FakeRembg;
using testsupport::Sandbox;
using testsupport::TmuxTerminal;

// The progress line's text on a row of the screen.
const QRegularExpression kProgressText(QStringLiteral("\\d+/\\d+ done"));

struct Finished {
  int exitCode = -1;
  QString out;
  QString err;
};

class CommandLineTest : public testing::Test {
 protected:
  // A photo with a camera make of its own, so its result's EXIF can be told apart.
  QString photo(const QString& relative) {
    const QString path = sandbox.writeFile(relative, testsupport::tinyJpeg());
    testsupport::exif::write(path, {{QStringLiteral("Make"), QFileInfo(path).baseName()}});
    return path;
  }
  static QString resultOf(const QString& photo, const QString& model) {
    const QFileInfo info(photo);
    return info.absolutePath() + QLatin1Char('/') + model + QLatin1Char('/') +
           info.completeBaseName() + QStringLiteral(".png");
  }

  QProcessEnvironment environment(const QString& path) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PATH"), path);
    env.insert(QStringLiteral("HOME"), sandbox.makeDir(QStringLiteral("home")));
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));  // no window, so no display is needed
    env.remove(QStringLiteral("NO_COLOR"));
    return env;
  }
  void start(QProcess& process, const QStringList& arguments, const QString& path,
             const QString& program = QStringLiteral(ZR_CUTWELL)) {
    process.setProcessEnvironment(environment(path));
    process.setWorkingDirectory(sandbox.path());
    process.start(program, arguments);
    ASSERT_TRUE(process.waitForStarted());
  }
  static Finished finish(QProcess& process) {
    EXPECT_TRUE(process.waitForFinished(60000));
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
  }
  Finished run(const QStringList& arguments, const QString& path) {
    QProcess process;
    start(process, arguments, path);
    return finish(process);
  }
  // `program` instead of cutwell (a wrapper that runs it).
  Finished runThrough(const QString& program, const QStringList& arguments, const QString& path) {
    QProcess process;
    start(process, arguments, path, program);
    return finish(process);
  }
  QString toolsPath(const FakeRembg& rembg) const {
    return rembg.folder() + QStringLiteral(":/usr/bin:/bin");
  }
  static QStringList linesStartingWith(const QString& out, const QString& prefix) {
    QStringList found;
    for (const QString& line : out.split(QLatin1Char('\n'))) {
      if (line.startsWith(prefix)) found << line.mid(prefix.size());
    }
    return found;
  }

  Sandbox sandbox;
};

TEST_F(CommandLineTest, AFolderTreeGivesEveryPhotoItsResultAndSkipsAnEarlierRunsResults) {
  FakeRembg rembg(sandbox, QStringLiteral("tools"));
  const QStringList photos{photo(QStringLiteral("trip/a.jpg")),
                           photo(QStringLiteral("trip/day 2/b.jpg")),
                           photo(QStringLiteral("trip/day 2/c.jpg"))};
  sandbox.writeFile(QStringLiteral("trip/notes.txt"), "not a photo");
  // What an earlier run wrote: never taken for a photo to process.
  sandbox.writeFile(QStringLiteral("trip/silueta/old.png"), testsupport::tinyPng());

  const Finished result =
      run({QStringLiteral("--model"), QStringLiteral("silueta"), QStringLiteral("-j"),
           QStringLiteral("2"), sandbox.path(QStringLiteral("trip"))},
          toolsPath(rembg));

  EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
  QStringList in = linesStartingWith(result.out, QStringLiteral("IN: "));
  // Started in the order walked: the folder's own files, then its folders, by name.
  EXPECT_EQ(in, photos);
  QStringList out = linesStartingWith(result.out, QStringLiteral("OUT: "));
  out.sort();
  QStringList sorted = photos;
  sorted.sort();
  EXPECT_EQ(out, sorted);
  for (const QString& source : photos) {
    const QString made = resultOf(source, QStringLiteral("silueta"));
    ASSERT_TRUE(QFileInfo(made).isFile()) << made.toStdString();
    EXPECT_EQ(testsupport::exif::read(made, {QStringLiteral("Make")})[QStringLiteral("Make")],
              QFileInfo(source).baseName());
  }
  EXPECT_EQ(rembg.calls().size(), 3);
  EXPECT_FALSE(QFileInfo::exists(sandbox.path(QStringLiteral("trip/silueta/silueta"))));
  EXPECT_TRUE(result.err.contains(QStringLiteral("Done: 3 of 3 photos.")))
      << result.err.toStdString();
  EXPECT_FALSE(result.err.contains(QStringLiteral("done,"))) << "a progress line on a pipe";
}

TEST_F(CommandLineTest, AFailingPhotoIsNamedInTheSummaryAndTheRestAreDone) {
  FakeRembg rembg(sandbox, QStringLiteral("tools"),
                  {.failWhenArgumentsHold = "broken",
                   .errorMessage = "cannot identify image file 'broken.jpg'"});
  const QString good = photo(QStringLiteral("in/good.jpg"));
  const QString broken = photo(QStringLiteral("in/broken.jpg"));
  const QString other = photo(QStringLiteral("in/other.jpg"));

  const Finished result =
      run({QStringLiteral("-m"), QStringLiteral("u2net"), good, broken, other}, toolsPath(rembg));

  EXPECT_EQ(result.exitCode, 1);
  EXPECT_TRUE(QFileInfo(resultOf(good, QStringLiteral("u2net"))).isFile());
  EXPECT_TRUE(QFileInfo(resultOf(other, QStringLiteral("u2net"))).isFile());
  EXPECT_FALSE(QFileInfo::exists(resultOf(broken, QStringLiteral("u2net"))));
  EXPECT_TRUE(result.err.contains(QStringLiteral("Done: 2 of 3 photos.")))
      << result.err.toStdString();
  EXPECT_TRUE(result.err.contains(QStringLiteral("Failed: 1:"))) << result.err.toStdString();
  // The same reason in the summary and on the console, the tool's own words after it.
  const QString reason = QStringLiteral(
      "rembg cannot read this file as an image (cannot identify image file 'broken.jpg')");
  EXPECT_TRUE(result.err.contains(broken + QStringLiteral(": ") + reason))
      << result.err.toStdString();
  EXPECT_TRUE(
      result.out.contains(QStringLiteral("FAILED: ") + broken + QStringLiteral(": ") + reason))
      << result.out.toStdString();
  EXPECT_TRUE(result.out.contains(QStringLiteral("OUT: ") + broken))
      << "the line scripts read stays";
  EXPECT_FALSE(result.err.contains(good + QStringLiteral(": "))) << result.err.toStdString();
}

// Photos go on when something given is left out; what was left out is told
// and the status says not everything was done.
TEST_F(CommandLineTest, WhatIsLeftOutIsToldAndEndsWithStatus1) {
  FakeRembg rembg(sandbox, QStringLiteral("tools"));
  const QString a = photo(QStringLiteral("trip/a.jpg"));
  const QString notes = sandbox.writeFile(QStringLiteral("notes.txt"), "x");
  const QString pipe = sandbox.path(QStringLiteral("trip/pipe.jpg"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0644), 0);
  const QString empty = sandbox.makeDir(QStringLiteral("empty"));

  const Finished result = run({QStringLiteral("-m"), QStringLiteral("u2net"),
                               sandbox.path(QStringLiteral("trip")), notes, empty},
                              toolsPath(rembg));

  EXPECT_EQ(result.exitCode, 1) << result.err.toStdString();
  EXPECT_TRUE(QFileInfo(resultOf(a, QStringLiteral("u2net"))).isFile());
  EXPECT_TRUE(result.err.contains(QStringLiteral("Done: 1 of 1 photos.")))
      << result.err.toStdString();
  EXPECT_TRUE(result.err.contains(
      QStringLiteral("Left out: 3:\n  ") + pipe + QStringLiteral(" is not a regular file\n  ") +
      notes + QStringLiteral(" is not a photo\n  ") + empty + QStringLiteral("/ holds no photos")))
      << result.err.toStdString();
  EXPECT_EQ(rembg.calls().size(), 1);
}

// Stand-ins for exiftool that a killed run left in the program's own folder
// go at the next start.
TEST_F(CommandLineTest, StandInsAKilledRunLeftGoAtTheNextStart) {
  FakeRembg rembg(sandbox, QStringLiteral("tools"));
  const QString a = photo(QStringLiteral("in/a.jpg"));
  const QString links = sandbox.makeDir(QStringLiteral("run/zr/cutwell/exif-links"));
  // A runtime folder is the user's alone.
  ASSERT_EQ(::chmod(QFile::encodeName(sandbox.path(QStringLiteral("run"))).constData(), 0700), 0);
  const QString left = links + QStringLiteral("/999999-1a2b3c4d.jpg");
  ASSERT_TRUE(QFile::link(a, left));
  const struct timespec then[2] = {{::time(nullptr) - 600, 0}, {::time(nullptr) - 600, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(left).constData(), then, AT_SYMLINK_NOFOLLOW),
            0);

  QProcess process;
  QProcessEnvironment env = environment(toolsPath(rembg));
  env.insert(QStringLiteral("XDG_RUNTIME_DIR"), sandbox.path(QStringLiteral("run")));
  process.setProcessEnvironment(env);
  process.setWorkingDirectory(sandbox.path());
  process.start(QStringLiteral(ZR_CUTWELL), {QStringLiteral("-m"), QStringLiteral("u2net"), a});
  ASSERT_TRUE(process.waitForStarted());
  const Finished result = finish(process);

  EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
  EXPECT_FALSE(QFileInfo::exists(left) || QFileInfo(left).isSymLink());
  EXPECT_TRUE(QFileInfo(a).isFile());
}

// A photo whose name is not valid UTF-8 is never passed over without a word:
// walked or given, it is a failed photo with that reason.
TEST_F(CommandLineTest, APhotoWhoseNameIsNotUtf8IsToldAndCountedAsFailed) {
  FakeRembg rembg(sandbox, QStringLiteral("tools"));
  const QString a = photo(QStringLiteral("old/a.jpg"));
  const QByteArray folder = QFile::encodeName(sandbox.path(QStringLiteral("old")));
  for (const QByteArray& name : {QByteArray("caf\xe9.jpg"), QByteArray("\xff\xfe.jpg")}) {
    const int fd = ::open((folder + '/' + name).constData(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    ::close(fd);
  }
  const QString reason = QStringLiteral(": its name is not valid UTF-8");

  const Finished walked =
      run({QStringLiteral("-m"), QStringLiteral("u2net"), sandbox.path(QStringLiteral("old"))},
          toolsPath(rembg));
  EXPECT_EQ(walked.exitCode, 1) << walked.err.toStdString();
  EXPECT_TRUE(walked.err.contains(QStringLiteral("Done: 1 of 3 photos.")))
      << walked.err.toStdString();
  EXPECT_EQ(walked.err.count(reason), 2) << walked.err.toStdString();
  EXPECT_TRUE(QFileInfo(resultOf(a, QStringLiteral("u2net"))).isFile());

  // Given by name, through a shell that passes the bytes as they are.
  QProcess shell;
  start(shell,
        {QStringLiteral("-c"),
         QStringLiteral("exec \"$0\" -m u2net \"$(printf 'old/caf\\351.jpg')\""),
         QStringLiteral(ZR_CUTWELL)},
        toolsPath(rembg), QStringLiteral("/bin/sh"));
  const Finished byName = finish(shell);
  EXPECT_EQ(byName.exitCode, 1) << byName.err.toStdString();
  EXPECT_TRUE(byName.err.contains(QStringLiteral("Done: 0 of 1 photos.")))
      << byName.err.toStdString();
  EXPECT_TRUE(byName.err.contains(reason)) << byName.err.toStdString();
}

TEST_F(CommandLineTest, UsageErrorsEndWithStatus2AndDoNothing) {
  FakeRembg rembg(sandbox, QStringLiteral("tools"));
  const QString one = photo(QStringLiteral("p/one.jpg"));
  sandbox.writeFile(QStringLiteral("words/notes.txt"), "x");
  struct Case {
    const char* name;
    QStringList arguments;
    QString message;
  };
  const Case cases[] = {
      {"UnknownModel",
       {QStringLiteral("-m"), QStringLiteral("u3net"), one},
       QStringLiteral("unknown model \"u3net\"; the models are: u2net, u2netp, u2net_human_seg, "
                      "u2net_cloth_seg, silueta, isnet-general-use, isnet-anime")},
      {"UnknownOption",
       {QStringLiteral("--colour"), QStringLiteral("-m"), QStringLiteral("u2net"), one},
       QStringLiteral("unknown option --colour")},
      // (A photo alone opens the window; a job count asks for the command line.)
      {"NoModel", {QStringLiteral("-j"), QStringLiteral("2"), one}, QStringLiteral("which model?")},
      {"NoPhotosInThePaths",
       {QStringLiteral("-m"), QStringLiteral("u2net"), sandbox.path(QStringLiteral("words"))},
       QStringLiteral("no photos found in the paths given")},
      {"MissingPath",
       {QStringLiteral("-m"), QStringLiteral("u2net"), one,
        sandbox.path(QStringLiteral("gone.jpg"))},
       QStringLiteral("no such file or folder: ") + sandbox.path(QStringLiteral("gone.jpg"))},
      {"JobsNotANumber",
       {QStringLiteral("-m"), QStringLiteral("u2net"), QStringLiteral("-j"), QStringLiteral("0"),
        one},
       QStringLiteral("-j needs a whole number of at least 1")},
      // Options that take no value refuse one instead of ignoring it.
      {"HelpWithAValue", {QStringLiteral("--help=x")}, QStringLiteral("--help takes no value")},
      {"VersionWithAValue",
       {QStringLiteral("--version=2")},
       QStringLiteral("--version takes no value")},
      {"ModelListWithAnEmptyValue",
       {QStringLiteral("--list-models=")},
       QStringLiteral("--list-models takes no value")},
  };
  for (const Case& c : cases) {
    const Finished result = run(c.arguments, toolsPath(rembg));
    EXPECT_EQ(result.exitCode, 2) << c.name;
    EXPECT_TRUE(result.err.contains(c.message)) << c.name << ": " << result.err.toStdString();
  }
  EXPECT_TRUE(rembg.calls().isEmpty());
  for (const char* refused : {"--help=x", "--version=2"}) {
    EXPECT_TRUE(run({QString::fromLatin1(refused)}, toolsPath(rembg)).out.isEmpty())
        << refused << " printed what it asks for";
  }
}

TEST_F(CommandLineTest, HelpVersionAndTheModelList) {
  const Finished help = run({QStringLiteral("--help")}, QStringLiteral("/usr/bin:/bin"));
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_TRUE(help.out.startsWith(QStringLiteral("Usage: cutwell --model NAME")))
      << help.out.toStdString();
  const Finished version = run({QStringLiteral("--version")}, QStringLiteral("/usr/bin:/bin"));
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_TRUE(version.out.startsWith(QStringLiteral("cutwell "))) << version.out.toStdString();
  const Finished models = run({QStringLiteral("--list-models")}, QStringLiteral("/usr/bin:/bin"));
  EXPECT_EQ(models.exitCode, 0);
  const QStringList lines = models.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 7) << models.out.toStdString();
  EXPECT_EQ(lines[5],
            QStringLiteral("isnet-general-use: A new pre-trained model for general use cases."));
}

TEST_F(CommandLineTest, AMissingToolEndsWithStatus3AndTheInstallHints) {
  for (const char* folder : {"/usr/local/bin/", "/opt/homebrew/bin/"}) {
    for (const char* tool : {"exiftool", "rembg"}) {
      if (QFileInfo::exists(QString::fromLatin1(folder) + QString::fromLatin1(tool)))
        GTEST_SKIP() << "a tool in a folder searched before PATH";
    }
  }
  const QString one = photo(QStringLiteral("p/one.jpg"));
  const QString exifHint = testsupport::kExifInstallLine;
  const QString rembgHint = testsupport::kRembgInstallLine;
  const QString exifMissing =
      QStringLiteral("cutwell: exiftool was not found.\nhttps://exiftool.org\n");
  const QString rembgMissing =
      QStringLiteral("cutwell: rembg was not found.\nhttps://github.com/danielgatis/rembg\n");

  // Neither tool: each named on a line of its own just before its hints.
  const Finished neither = run({QStringLiteral("-m"), QStringLiteral("u2net"), one},
                               sandbox.makeDir(QStringLiteral("empty")));
  EXPECT_EQ(neither.exitCode, 3);
  const auto exifAt = neither.err.indexOf(exifMissing);
  const auto rembgAt = neither.err.indexOf(rembgMissing);
  EXPECT_GE(exifAt, 0) << neither.err.toStdString();
  EXPECT_GT(neither.err.indexOf(exifHint), exifAt) << neither.err.toStdString();
  EXPECT_GT(rembgAt, neither.err.indexOf(exifHint)) << neither.err.toStdString();
  EXPECT_GT(neither.err.indexOf(rembgHint), rembgAt) << neither.err.toStdString();

  // exiftool installed, rembg not: only rembg is named, only its hints given.
  const Finished noRembg =
      run({QStringLiteral("-m"), QStringLiteral("u2net"), one}, QStringLiteral("/usr/bin:/bin"));
  EXPECT_EQ(noRembg.exitCode, 3);
  EXPECT_TRUE(noRembg.err.startsWith(rembgMissing)) << noRembg.err.toStdString();
  EXPECT_FALSE(noRembg.err.contains(QStringLiteral("exiftool"))) << noRembg.err.toStdString();
  EXPECT_FALSE(QFileInfo::exists(resultOf(one, QStringLiteral("u2net"))));
}

// A copy of the program without the App library beside it: a broken
// installation has an exit status of its own, apart from "some photos failed".
TEST_F(CommandLineTest, WithoutItsOwnLibraryTheProgramEndsWithStatus4) {
  const QString copy = sandbox.makeDir(QStringLiteral("lonely")) + QStringLiteral("/cutwell");
  ASSERT_TRUE(QFile::copy(QStringLiteral(ZR_CUTWELL), copy));
  FakeRembg rembg(sandbox, QStringLiteral("tools"));
  const QString one = photo(QStringLiteral("p/one.jpg"));

  const Finished result =
      runThrough(copy, {QStringLiteral("-m"), QStringLiteral("u2net"), one}, toolsPath(rembg));

  EXPECT_EQ(result.exitCode, 4);
  EXPECT_TRUE(result.err.startsWith(
      QStringLiteral("cutwell: the program's own library could not be loaded: ")))
      << result.err.toStdString();
  EXPECT_TRUE(result.err.contains(QStringLiteral("libApp.so"))) << result.err.toStdString();
  EXPECT_TRUE(rembg.calls().isEmpty());
}

// Without the command line's own options the window opens; a mistake among
// the arguments, or a broken installation, ends it the same way as on the
// command line, before any window shows.
TEST_F(CommandLineTest, TheWindowsArgumentsFailAsTheCommandLinesDo) {
  const QString lonely = sandbox.makeDir(QStringLiteral("lonely")) + QStringLiteral("/cutwell");
  ASSERT_TRUE(QFile::copy(QStringLiteral(ZR_CUTWELL), lonely));
  FakeRembg rembg(sandbox, QStringLiteral("tools"));
  const QString one = photo(QStringLiteral("p/one.jpg"));
  struct Case {
    const char* name;
    QString program;
    QStringList arguments;
    bool display;
    int status;
    QString message;
  };
  const Case cases[] = {
      {"MisspeltOption",
       QStringLiteral(ZR_CUTWELL),
       {QStringLiteral("--modle"), QStringLiteral("u2net"), one},
       true,
       2,
       QStringLiteral("cutwell: unknown option --modle\nTry 'cutwell --help'.")},
      // Without a display Qt could only abort: the mistake is found before it starts.
      {"MisspeltOptionWithoutADisplay",
       QStringLiteral(ZR_CUTWELL),
       {QStringLiteral("--modle"), QStringLiteral("u2net"), one},
       false,
       2,
       QStringLiteral("cutwell: unknown option --modle")},
      {"UnknownBesideQtsOwn",
       QStringLiteral(ZR_CUTWELL),
       {QStringLiteral("-style"), QStringLiteral("fusion"), QStringLiteral("-x"), one},
       false,
       2,
       QStringLiteral("cutwell: unknown option -x")},
      {"NoLibrary", lonely, {one}, true, 4, QStringLiteral("libApp.so")},
  };
  for (const Case& c : cases) {
    QProcessEnvironment env = environment(toolsPath(rembg));
    if (c.display) env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(c.program, c.arguments);
    ASSERT_TRUE(process.waitForFinished(20000)) << c.name << ": the window stayed open";
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << c.name;
    EXPECT_EQ(process.exitCode(), c.status) << c.name;
    const QString err = QString::fromUtf8(process.readAllStandardError());
    EXPECT_TRUE(err.contains(c.message)) << c.name << ": " << err.toStdString();
  }
  EXPECT_TRUE(rembg.calls().isEmpty());
}

TEST_F(CommandLineTest, NamesWithSpacesQuotesAccentsAndALeadingDashReachTheTools) {
  FakeRembg rembg(sandbox, QStringLiteral("tools"));
  const QStringList names{QStringLiteral("two words.jpg"), QStringLiteral("it's \"quoted\".jpg"),
                          QStringLiteral("café.jpg"), QStringLiteral("-dash.jpg")};
  QStringList photos;
  for (const QString& name : names) photos << photo(QStringLiteral("odd/") + name);
  // Relative to the working folder, after "--" so "-dash.jpg" is no option.
  QStringList arguments{QStringLiteral("-m"), QStringLiteral("u2net"), QStringLiteral("--")};
  for (const QString& name : names) arguments << QStringLiteral("odd/") + name;

  const Finished result = run(arguments, toolsPath(rembg));

  EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
  for (const QString& source : photos) {
    EXPECT_TRUE(QFileInfo(resultOf(source, QStringLiteral("u2net"))).isFile())
        << source.toStdString();
    EXPECT_EQ(testsupport::exif::read(resultOf(source, QStringLiteral("u2net")),
                                      {QStringLiteral("Make")})[QStringLiteral("Make")],
              QFileInfo(source).baseName());
  }
  QStringList sources;
  for (const QStringList& call : rembg.calls()) sources << call.value(3);
  sources.sort();
  QStringList expected = photos;
  expected.sort();
  EXPECT_EQ(sources, expected);
}

// CUTWELL_JOBS sets how many photos run at once when -j does not say; -j wins.
TEST_F(CommandLineTest, TheJobsVariableSetsHowManyRunAtOnceUnlessJobsIsGiven) {
  struct Case {
    const char* what;
    QStringList jobs;
    int atOnce;
  };
  const Case cases[] = {{"the variable", {}, 3}, {"-j over it", {"-j", "2"}, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Sandbox local;
    FakeRembg rembg(local, QStringLiteral("tools"), {.sleepSeconds = 60});
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg", "d.jpg", "e.jpg"})
      local.writeFile(QStringLiteral("in/") + QString::fromLatin1(name), testsupport::tinyJpeg());
    const testsupport::ScopedEnvVar jobs("CUTWELL_JOBS", "3");
    QProcess process;
    start(process, QStringList{"-m", "u2net"} + c.jobs + QStringList{local.path("in")},
          toolsPath(rembg));
    const QDeadlineTimer deadline(20000);
    while (rembg.calls().size() < c.atOnce && !deadline.hasExpired()) QThread::msleep(20);
    // A larger bound would start the next within this time.
    QThread::msleep(500);
    EXPECT_EQ(rembg.calls().size(), c.atOnce);
    ::kill(static_cast<pid_t>(process.processId()), SIGTERM);
    EXPECT_EQ(finish(process).exitCode, 143);
    EXPECT_TRUE(rembg.noneRunningWithin());
  }
}

// A CUTWELL_JOBS that is no count is refused like a bad -j, unless a -j
// makes it irrelevant.
TEST_F(CommandLineTest, AJobsVariableThatIsNoCountIsAUsageErrorWithoutJobs) {
  FakeRembg rembg(sandbox, QStringLiteral("tools"));
  const QString one = photo(QStringLiteral("in/a.jpg"));
  const testsupport::ScopedEnvVar jobs("CUTWELL_JOBS", "two");
  const Finished refused =
      run({QStringLiteral("-m"), QStringLiteral("u2net"), one}, toolsPath(rembg));
  EXPECT_EQ(refused.exitCode, 2);
  EXPECT_TRUE(refused.err.contains(
      QStringLiteral("cutwell: CUTWELL_JOBS needs a whole number of at least 1, not \"two\"")))
      << refused.err.toStdString();
  EXPECT_TRUE(rembg.calls().isEmpty());
  const Finished done = run({QStringLiteral("-m"), QStringLiteral("u2net"), QStringLiteral("-j"),
                             QStringLiteral("1"), one},
                            toolsPath(rembg));
  EXPECT_EQ(done.exitCode, 0) << done.err.toStdString();
  EXPECT_EQ(rembg.calls().size(), 1);
}

// Ctrl+C once: nothing further starts, the running photos finish. Twice: the
// running ones are ended too and what they half wrote goes. A program ended
// from outside (SIGTERM at a logout, SIGHUP from a closed terminal) winds
// down the same way at once, and says which signal ended it in its status.
TEST_F(CommandLineTest, CtrlCAndTheSignalsThatEndAProgramStopItWithoutLeavingAnythingBehind) {
  struct Case {
    const char* what;
    QList<int> signals_;
    int status;
    bool runningEnded;
    // The tools ignore SIGTERM: a third Ctrl+C kills them at once.
    bool stubbornTools = false;
  };
  const Case cases[] = {
      {"Ctrl+C", {SIGINT}, 130, false},
      {"Ctrl+C twice", {SIGINT, SIGINT}, 130, true},
      {"Ctrl+C three times", {SIGINT, SIGINT, SIGINT}, 130, true, true},
      {"SIGTERM", {SIGTERM}, 143, true},
      {"SIGHUP", {SIGHUP}, 129, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Sandbox local;
    FakeRembg rembg(local, QStringLiteral("tools"),
                    {.sleepSeconds = c.stubbornTools ? 60.0 : 2.0,
                     .writesPartialFirst = true,
                     .ignoresTerm = c.stubbornTools});
    QStringList photos;
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg", "d.jpg"}) {
      photos << local.writeFile(QStringLiteral("in/") + QString::fromLatin1(name),
                                testsupport::tinyJpeg());
    }
    QProcess process;
    start(process,
          {QStringLiteral("-m"), QStringLiteral("u2net"), QStringLiteral("-j"), QStringLiteral("2"),
           local.path(QStringLiteral("in"))},
          toolsPath(rembg));
    // Both first photos are running once their tools are.
    const QDeadlineTimer deadline(20000);
    while (rembg.calls().size() < 2 && !deadline.hasExpired()) QThread::msleep(20);
    ASSERT_EQ(rembg.calls().size(), 2);
    QElapsedTimer clock;
    clock.start();
    for (const int signal : c.signals_) {
      ::kill(static_cast<pid_t>(process.processId()), signal);
      QThread::msleep(300);
    }
    const Finished result = finish(process);
    if (c.stubbornTools) {
      EXPECT_LT(clock.elapsed(), 2500) << "the third Ctrl+C did not kill";
    }

    EXPECT_EQ(result.exitCode, c.status);
    EXPECT_EQ(rembg.calls().size(), 2) << "a photo started after the signal";
    EXPECT_TRUE(result.err.contains(QStringLiteral("Not started: 2."))) << result.err.toStdString();
    EXPECT_TRUE(rembg.noneRunningWithin()) << "a tool was left running";
    for (int i = 0; i < 2; ++i) {
      const QString made = resultOf(photos[i], QStringLiteral("u2net"));
      if (!c.runningEnded) {
        EXPECT_TRUE(QFileInfo(made).isFile()) << made.toStdString();
        EXPECT_GT(QFileInfo(made).size(), 10) << "the finished result, not the partial one";
      } else {
        EXPECT_FALSE(QFileInfo::exists(made))
            << "a half-written result was left: " << made.toStdString();
        EXPECT_TRUE(result.err.contains(photos[i] + QStringLiteral(": stopped while it ran")))
            << result.err.toStdString();
      }
    }
    if (c.runningEnded) {
      EXPECT_FALSE(QFileInfo::exists(local.path(QStringLiteral("in/u2net"))))
          << "the model folder this run made, left empty, is removed";
    }
  }
}

// On a terminal (a pseudo-terminal made by script(1)) the progress line sits
// below the console lines: it is taken away before each line and drawn again
// after, and cleared before the summary.
TEST_F(CommandLineTest, OnATerminalTheProgressLineNeverRunsIntoTheConsoleLines) {
  const QString script = QStandardPaths::findExecutable(QStringLiteral("script"));
  if (script.isEmpty()) GTEST_SKIP() << "no script(1) to make a terminal";
  FakeRembg rembg(sandbox, QStringLiteral("tools"), {.sleepSeconds = 0.3});
  photo(QStringLiteral("in/a.jpg"));
  photo(QStringLiteral("in/b.jpg"));
  const QString command = QStringLiteral("'%1' -m u2net '%2'")
                              .arg(QStringLiteral(ZR_CUTWELL), sandbox.path(QStringLiteral("in")));
  const Finished result = runThrough(
      script, {QStringLiteral("-qec"), command, QStringLiteral("/dev/null")}, toolsPath(rembg));

  EXPECT_EQ(result.exitCode, 0) << result.out.toStdString();
  const QString& terminal = result.out;
  EXPECT_TRUE(terminal.contains(QStringLiteral("1/2 done"))) << terminal.toStdString();
  EXPECT_TRUE(terminal.contains(QStringLiteral("\r\x1b[J"))) << "the line is never taken away";
  // A console line never starts where the progress text ends.
  static const QRegularExpression runInto(QStringLiteral("elapsed[^\\r\\n]*(IN|OUT|Done): "));
  EXPECT_FALSE(runInto.match(terminal).hasMatch()) << terminal.toStdString();
  EXPECT_TRUE(terminal.contains(QStringLiteral("\r\x1b[JDone: 2 of 2 photos.")))
      << terminal.toStdString();
}

// In a terminal 40 or 100 columns wide, and in one narrowed from 100 to 30
// while the line is shown: the progress line stays on one row within the
// width, cut with "…" where it must be, and after the run no row of the
// screen (or of what scrolled off it) holds progress text.
TEST_F(CommandLineTest, InATerminalOfAnyWidthTheProgressLineFitsAndLeavesNothingBehind) {
  if (!TmuxTerminal::available()) GTEST_SKIP() << "no tmux to make a terminal";
  struct Case {
    int columns;
    int narrowedTo;  // 0: never resized
  };
  for (const Case c : {Case{40, 0}, Case{100, 0}, Case{100, 30}}) {
    Sandbox local;
    // A failure first, so the line is long ("1/5 done, 1 failed, 0:00 elapsed, about 0:02 left").
    FakeRembg rembg(local, QStringLiteral("tools"),
                    {.sleepSeconds = 0.4, .failWhenArgumentsHold = "broken"});
    for (const char* name : {"a-broken.jpg", "b.jpg", "c.jpg", "d.jpg", "e.jpg"})
      local.writeFile(QStringLiteral("in/") + QString::fromLatin1(name), testsupport::tinyJpeg());
    // The status goes to a file too: tmux may show the pane dead a moment
    // before it knows the status.
    const QString statusFile = local.path(QStringLiteral("status"));
    const QString command =
        QStringLiteral("'%1' -m u2net -j 1 '%2'; echo $? > '%3'")
            .arg(QStringLiteral(ZR_CUTWELL), local.path(QStringLiteral("in")), statusFile);
    TmuxTerminal terminal(local.makeDir(QStringLiteral("tmux")), c.columns, 50, command,
                          environment(toolsPath(rembg)));
    ASSERT_TRUE(terminal.started());

    // While it runs, at the width it started with: what the screen showed
    // when more than one row, or a too-wide row, held progress text.
    bool longLineSeen = false;
    bool narrowed = false;
    QString misfit;
    while (!terminal.ended()) {
      QStringList progressRows;
      for (const QString& row : terminal.lines()) {
        if (kProgressText.match(row).hasMatch()) progressRows << row;
      }
      if (!narrowed) {
        for (const QString& row : progressRows) {
          if (row.contains(QStringLiteral("failed"))) longLineSeen = true;
          if (row.size() >= c.columns || progressRows.size() > 1)
            misfit = progressRows.join(QLatin1Char('\n'));
        }
      }
      if (longLineSeen && c.narrowedTo > 0 && !narrowed) {
        terminal.resize(c.narrowedTo);
        narrowed = true;
      }
      QThread::msleep(40);
    }
    ASSERT_TRUE(terminal.ended());
    QFile written(statusFile);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll().trimmed(), "1") << "one photo failed";
    EXPECT_TRUE(longLineSeen) << c.columns << ": the progress line was never seen";
    EXPECT_TRUE(misfit.isEmpty()) << c.columns << ": the progress line took more than a row:\n"
                                  << misfit.toStdString();

    const QStringList screen = terminal.lines();
    const QString shown = screen.join(QLatin1Char('\n'));
    for (const QString& row : screen) {
      EXPECT_FALSE(kProgressText.match(row).hasMatch())
          << c.columns << "/" << c.narrowedTo << ": progress text left behind\n"
          << shown.toStdString();
    }
    EXPECT_TRUE(shown.contains(QStringLiteral("Done: 4 of 5 photos."))) << shown.toStdString();
    if (c.columns == 40 && c.narrowedTo == 0) {
      // The cut line ended in "…" while shown; once gone, nothing of it stays.
      EXPECT_FALSE(shown.contains(QStringLiteral("…"))) << shown.toStdString();
    }
  }
}

// Colour codes reach a terminal only: not a file given as standard output,
// and not a terminal when NO_COLOR is set.
TEST_F(CommandLineTest, ColourCodesOnlyOnATerminalWithoutNoColor) {
  if (!TmuxTerminal::available()) GTEST_SKIP() << "no tmux to make a terminal";
  struct Case {
    const char* name;
    bool noColor;
    bool toFile;
    bool coloured;
  };
  const Case cases[] = {{"terminal", false, false, true},
                        {"terminal with NO_COLOR", true, false, false},
                        {"file", false, true, false}};
  for (const Case& c : cases) {
    Sandbox local;
    FakeRembg rembg(local, QStringLiteral("tools"));
    const QString one = local.writeFile(QStringLiteral("in/one.jpg"), testsupport::tinyJpeg());
    const QString file = local.path(QStringLiteral("out.txt"));
    QString command = QStringLiteral("'%1' -m u2net '%2'").arg(QStringLiteral(ZR_CUTWELL), one);
    if (c.toFile) command += QStringLiteral(" > '%1'").arg(file);
    QProcessEnvironment env = environment(toolsPath(rembg));
    if (c.noColor) env.insert(QStringLiteral("NO_COLOR"), QStringLiteral("1"));
    TmuxTerminal terminal(local.makeDir(QStringLiteral("tmux")), 200, 30, command, env);
    ASSERT_TRUE(terminal.started()) << c.name;
    ASSERT_EQ(terminal.waitForExit(60000), 0) << c.name;

    QString processLines;
    if (c.toFile) {
      QFile out(file);
      ASSERT_TRUE(out.open(QIODevice::ReadOnly)) << c.name;
      const QByteArray written = out.readAll();
      EXPECT_FALSE(written.contains('\x1b')) << c.name << ": " << written.toStdString();
      processLines = QString::fromUtf8(written);
    } else {
      for (const QString& row : terminal.lines(/*withEscapes=*/true)) {
        if (row.contains(QStringLiteral("[PROCESS] "))) processLines += row + QLatin1Char('\n');
      }
    }
    EXPECT_EQ(processLines.count(QStringLiteral("[PROCESS] ")), 2)
        << c.name << ": " << processLines.toStdString();
    EXPECT_EQ(processLines.contains(QStringLiteral("\x1b[33m")), c.coloured)
        << c.name << ": " << processLines.toStdString();
  }
}

}  // namespace
