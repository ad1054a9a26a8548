#include "app/src/process/process.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <atomic>
#include <chrono>
#include <functional>
#include <future>

#include <sys/stat.h>
#include <unistd.h>

#include "app/src/process/result_name.h"
#include "app/tools/exceptions/local_service_not_present_exception.h"
#include "tests/support/exif_probe.h"
#include "tests/support/fake_rembg.h"
#include "tests/support/fixtures.h"
#include "tests/support/fresh_context.h"
#include "tests/support/stdout_capture.h"
#include "tests/support/tool_sandbox.h"
#include "toolkit/foundation/child_process.h"
#include "toolkit/foundation/file_system_exception.h"

namespace {

using testsupport::FakeRembg;
using testsupport::inFreshContext;
using testsupport::StdoutCapture;
using testsupport::ToolSandbox;
using toolkit::File;
namespace exif = testsupport::exif;

// The tags written to a photo and expected on its result. Tests compare the whole map, so a tag
// that is lost or comes back with another text fails them, as a missing Make would.
const QMap<QString, QString> kCameraTags = {
    {QStringLiteral("Make"), QStringLiteral("Nikon")},
    {QStringLiteral("Model"), QStringLiteral("Z 6")},
    {QStringLiteral("DateTimeOriginal"), QStringLiteral("2023:01:02 03:04:05")}};

// Which exiftool the job meets. The real one wherever it can show the path;
// a script only where it cannot be made to: gone, unable to start, or ending
// between its two steps (it runs the real first step, then ends).
enum class Exiftool { real, missing, cannotStart, failsAfterFirstStep, hangsAfterFirstStep };

// The job on one photo with a fake rembg and the chosen exiftool; every test
// looks at the photo's model folder afterwards, hidden files included.
class JobBench {
 public:
  QString photo(const QString& relative) {
    if (relative.endsWith(QStringLiteral(".png"))) {
      return sandbox.writeFile(relative, testsupport::tinyPng());
    }
    const QString path = sandbox.writeFile(relative, testsupport::tinyJpeg());
    exif::write(path, kCameraTags);
    return path;
  }

  // Must come before run(), as it decides what the job finds on the PATH. The real and missing
  // cases set their own PATH and return; the other three write a script to exif/exiftool and share
  // the setPath at the end.
  void useExiftool(Exiftool which) {
    // Cuts the command line at the first -execute and runs the real tool on what came before it.
    // With A B -execute C, n becomes 2; the second loop shifts off all four arguments and appends
    // the first two again, leaving A B with their quoting intact. The real tool is called by its
    // absolute path, because a search by name could find this script again. If that first step
    // fails the script exits with 2, which keeps it apart from the planned exit 1.
    const QByteArray firstStepOnly =
        "#!/bin/sh\n"
        "n=0\n"
        "for a in \"$@\"; do [ \"$a\" = -execute ] && break; n=$((n+1)); done\n"
        "i=0\n"
        "for a in \"$@\"; do shift; [ $i -lt $n ] && set -- \"$@\" \"$a\"; i=$((i+1)); done\n"
        "/usr/bin/exiftool \"$@\" || exit 2\n";
    switch (which) {
      case Exiftool::real:
        sandbox.setPath({QStringLiteral("bin"), testsupport::realExiftoolFolder()});
        return;
      case Exiftool::missing:
        sandbox.setPath({QStringLiteral("bin")});
        return;
      // The file exists and is executable, but the interpreter in its first line does not exist,
      // so the system refuses to run it. That is another failure than finding no exiftool at all,
      // and the tests expect another cause for it.
      case Exiftool::cannotStart:
        sandbox.writeExecutable(QStringLiteral("exif/exiftool"),
                                "#!/nonexistent/perl\nprint 'never';\n");
        break;
      case Exiftool::failsAfterFirstStep:
        sandbox.writeExecutable(
            QStringLiteral("exif/exiftool"),
            firstStepOnly + "echo 'Error: ended between its steps' >&2\nexit 1\n");
        break;
      // The marker file is created only after the real first step has succeeded, so its presence
      // tells the waiting test that the job is between the two steps. The exec turns the shell
      // itself into the sleep, so no child is left behind when the process is ended.
      case Exiftool::hangsAfterFirstStep:
        sandbox.writeExecutable(
            QStringLiteral("exif/exiftool"),
            firstStepOnly + ": > '" + firstStepDone().toUtf8() + "'\nexec /bin/sleep 60\n");
        break;
    }
    sandbox.setPath({QStringLiteral("bin"), QStringLiteral("exif")});
  }

  // The path of the marker that the hanging script creates. The script and the stop condition both
  // take it from here, so they cannot drift apart.
  QString firstStepDone() const { return sandbox.path(QStringLiteral("first-step-done")); }

  // Runs the job in a worker of its own; once `stopWhen` answers true, sets the
  // run's stop flag and, with `endTools`, ends the running tools as a stop does.
  PhotoOutcome run(const QString& source, const std::function<bool()>& stopWhen = {},
                   bool endTools = false) {
    const File result = ResultName::resultFileOf(File(source), QStringLiteral("u2net"));
    auto stop = std::make_shared<std::atomic<bool>>(false);
    auto processes = std::make_shared<toolkit::ChildProcessGroup>();
    const PhotoJob job{.params = {.sourceFile = File(source), .modelName = QStringLiteral("u2net")},
                       .resultFile = result,
                       .stop = stop,
                       .processes = processes,
                       .runPhotos = runPhotos};
    StdoutCapture console;
    std::future<PhotoOutcome> outcome = std::async(std::launch::async, processPhoto, job);
    if (stopWhen) {
      while (!stopWhen() &&
             outcome.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready) {
      }
      stop->store(true);
      if (endTools) processes->terminate();
    }
    PhotoOutcome photo = outcome.get();
    printed = console.take();
    return photo;
  }

  // Everything in the model folder, hidden entries too.
  QStringList modelFolder(const QString& folder = QStringLiteral("u2net")) const {
    // A folder that does not exist lists as empty, just like an empty one, so an empty list proves
    // that no file was left but not that no folder was made.
    return QDir(sandbox.path(folder))
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  }

  ToolSandbox sandbox;
  QByteArray printed;
  std::shared_ptr<const RunPhotos> runPhotos;
};

QByteArray contentOf(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Gives each TEST_F a bench and a sandbox of its own. The table test below makes a JobBench per
// case instead, since a fixture would be shared by all its cases.
class ProcessPhotoTest : public testing::Test, protected JobBench {};

// Each way a photo's job can end: what is kept, what the outcome says, and
// that nothing of ours or of exiftool's stays beside the result.
TEST(ProcessPhotoEndingsTest, EveryEndingLeavesOnlyTheResultItOwns) {
  enum class Stop { never, whileRembgRuns, afterExiftoolsFirstStep };
  struct Case {
    const char* name;
    FakeRembg::Options rembg;
    Exiftool exiftool;
    Stop stop;
    PhotoOutcome::Kind kind;
    QString failure;  // the reason begins with this; empty: done
    std::optional<ToolFailureKind> cause;
  };
  using Kind = PhotoOutcome::Kind;
  const QString kept = QStringLiteral("the cut-out was kept, but its EXIF was not copied: ");
  const Case cases[] = {
      {"both tools do their work",
       {},
       Exiftool::real,
       Stop::never,
       Kind::done,
       QString(),
       std::nullopt},
      {"rembg fails after writing a part",
       {.exitCode = 1, .writesPartialFirst = true, .errorMessage = "cannot identify image file"},
       Exiftool::real,
       Stop::never,
       Kind::failed,
       QStringLiteral("rembg cannot read this file as an image (cannot identify image file)"),
       ToolFailureKind::toolFailed},
      {"exiftool refuses what rembg wrote",
       {.writesResult = false, .writesPartialFirst = true},
       Exiftool::real,
       Stop::never,
       Kind::keptWithoutExif,
       kept + QStringLiteral("exiftool exited with 1"),
       ToolFailureKind::toolFailed},
      {"exiftool fails after its first step",
       {},
       Exiftool::failsAfterFirstStep,
       Stop::never,
       Kind::keptWithoutExif,
       kept + QStringLiteral("exiftool exited with 1: Error: ended between its steps"),
       ToolFailureKind::toolFailed},
      {"exiftool is gone since start-up",
       {},
       Exiftool::missing,
       Stop::never,
       Kind::keptWithoutExif,
       kept + QStringLiteral("exiftool is not installed"),
       ToolFailureKind::toolMissing},
      {"exiftool cannot start",
       {},
       Exiftool::cannotStart,
       Stop::never,
       Kind::keptWithoutExif,
       kept + QStringLiteral("Cannot start "),
       ToolFailureKind::couldNotStart},
      {"stopped before exiftool starts",
       {.sleepSeconds = 0.5},
       Exiftool::real,
       Stop::whileRembgRuns,
       Kind::stopped,
       QStringLiteral("stopped while it ran"),
       ToolFailureKind::stopped},
      {"stopped between exiftool's two steps",
       {},
       Exiftool::hangsAfterFirstStep,
       Stop::afterExiftoolsFirstStep,
       Kind::stopped,
       QStringLiteral("stopped while it ran"),
       ToolFailureKind::stopped},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    JobBench bench;
    FakeRembg rembg(bench.sandbox, QStringLiteral("bin"), c.rembg);
    bench.useExiftool(c.exiftool);
    const QString source = bench.photo(QStringLiteral("cat.jpg"));
    std::function<bool()> stopWhen;
    if (c.stop == Stop::whileRembgRuns) stopWhen = [&] { return rembg.calls().size() == 1; };
    if (c.stop == Stop::afterExiftoolsFirstStep)
      stopWhen = [&] { return QFileInfo::exists(bench.firstStepDone()); };
    std::optional<PhotoOutcome> ended;
    try {
      ended = bench.run(source, stopWhen, c.stop == Stop::afterExiftoolsFirstStep);
    } catch (const std::exception& thrown) {
      ADD_FAILURE() << "a tool's failure is an outcome, not an exception: " << thrown.what();
    }
    ASSERT_TRUE(ended.has_value());
    const PhotoOutcome& outcome = *ended;

    const bool resultKept = c.kind == Kind::done || c.kind == Kind::keptWithoutExif;
    const QString result = bench.sandbox.path(QStringLiteral("u2net/cat.png"));
    EXPECT_EQ(bench.modelFolder(),
              resultKept ? QStringList{QStringLiteral("cat.png")} : QStringList{});
    EXPECT_EQ(outcome.source().path(), source);
    EXPECT_EQ(outcome.kind(), c.kind);
    EXPECT_EQ(outcome.result() != nullptr, resultKept);
    if (outcome.result()) {
      EXPECT_EQ(outcome.result()->path(), result);
    }
    EXPECT_EQ(outcome.cause() != nullptr, c.cause.has_value());
    if (outcome.cause() && c.cause) {
      EXPECT_EQ(outcome.cause()->kind, *c.cause);
    }
    const QString failure = outcome.text();
    if (c.failure.isEmpty()) {
      EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
    } else {
      EXPECT_TRUE(failure.startsWith(c.failure)) << failure.toStdString();
      // The reason names the result, never the hidden file the tool worked on.
      EXPECT_FALSE(failure.contains(QStringLiteral("/."))) << failure.toStdString();
    }
    if (resultKept) {
      // A cut-out kept without its EXIF has none of the photo's tags: no
      // orientation of the photo on pixels already turned upright.
      EXPECT_EQ(exif::read(result, {QStringLiteral("Make")})[QStringLiteral("Make")],
                c.kind == Kind::done ? QStringLiteral("Nikon") : QString());
    }
  }
}

// The work file's name does not repeat the photo's: a photo whose result name
// just fits the file system (255 bytes) gets its result.
TEST_F(ProcessPhotoTest, APhotoWhoseResultNameFitsGetsItsResult) {
  FakeRembg rembg(sandbox, QStringLiteral("bin"));
  useExiftool(Exiftool::real);
  const QString stem(251, QLatin1Char('x'));
  // Tagged under a short name: exiftool's own work file beside the photo
  // would not fit.
  const QString source = sandbox.path(stem + QStringLiteral(".jpg"));
  ASSERT_TRUE(QFile::rename(photo(QStringLiteral("short.jpg")), source));
  const PhotoOutcome outcome = run(source);
  EXPECT_TRUE(outcome.succeeded()) << outcome.text().toStdString();
  EXPECT_EQ(modelFolder(), QStringList{stem + QStringLiteral(".png")});
  EXPECT_EQ(exif::read(sandbox.path(QStringLiteral("u2net/") + stem + QStringLiteral(".png")),
                       kCameraTags.keys()),
            kCameraTags);
}

// The first run meets a file that is not even a PNG, the second meets the cut-out of the first.
// Two recorded calls show that an existing result does not make the job skip its work.
TEST_F(ProcessPhotoTest, ASecondRunReplacesTheFirstResult) {
  FakeRembg rembg(sandbox, QStringLiteral("bin"));
  useExiftool(Exiftool::real);
  const QString source = photo(QStringLiteral("cat.jpg"));
  sandbox.writeFile(QStringLiteral("u2net/cat.png"), "earlier result");
  EXPECT_TRUE(run(source).succeeded());
  EXPECT_TRUE(run(source).succeeded());
  ASSERT_EQ(rembg.calls().size(), 2);
  EXPECT_EQ(modelFolder(), QStringList{QStringLiteral("cat.png")});
  EXPECT_EQ(exif::read(sandbox.path(QStringLiteral("u2net/cat.png")), kCameraTags.keys()),
            kCameraTags);
}

TEST_F(ProcessPhotoTest, APhotoNoLongerThereRunsNothingAndMakesNoFolder) {
  FakeRembg rembg(sandbox, QStringLiteral("bin"));
  useExiftool(Exiftool::real);
  const PhotoOutcome outcome = run(sandbox.path(QStringLiteral("gone/cat.jpg")));
  EXPECT_EQ(outcome.text(), QStringLiteral("the photo is no longer there"));
  EXPECT_EQ(outcome.result(), nullptr);
  EXPECT_EQ(printed, QByteArray());
  EXPECT_FALSE(QFileInfo::exists(sandbox.path(QStringLiteral("gone"))));
  EXPECT_TRUE(rembg.calls().isEmpty());
}

// A model folder that is a link, or a result's place that holds a photo of
// the run, fails the photo and changes no file.
TEST(ProcessPhotoPlaceTest, NoResultIsWrittenThroughALinkOrOntoAPhotoOfTheRun) {
  enum class Layout { folderLinksToPhotos, folderLinksElsewhere, runPhotoInPlace, photoHardLinked };
  struct Case {
    const char* name;
    Layout layout;
    QString failure;
  };
  const QString link =
      QStringLiteral("u2net is a link; results are written only into a real folder");
  const QString photoInPlace = QStringLiteral(
      "the cut-out could not be put in place: a photo of this run is in the "
      "result's place: ");
  const Case cases[] = {
      {"the model folder links to the photo's folder", Layout::folderLinksToPhotos, link},
      {"the model folder links elsewhere", Layout::folderLinksElsewhere, link},
      {"another photo of the run has the result's name", Layout::runPhotoInPlace, photoInPlace},
      {"the result's name is a hard link to the photo", Layout::photoHardLinked, photoInPlace},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    JobBench bench;
    FakeRembg rembg(bench.sandbox, QStringLiteral("bin"));
    bench.useExiftool(Exiftool::real);
    const QString source = bench.photo(QStringLiteral("trip/cat.png"));
    QString untouched = source;  // a file that must keep its bytes
    switch (c.layout) {
      case Layout::folderLinksToPhotos:
        ASSERT_TRUE(
            QFile::link(QStringLiteral("."), bench.sandbox.path(QStringLiteral("trip/u2net"))));
        break;
      case Layout::folderLinksElsewhere:
        bench.sandbox.makeDir(QStringLiteral("elsewhere"));
        ASSERT_TRUE(QFile::link(bench.sandbox.path(QStringLiteral("elsewhere")),
                                bench.sandbox.path(QStringLiteral("trip/u2net"))));
        break;
      case Layout::runPhotoInPlace:
        untouched = bench.photo(QStringLiteral("trip/u2net/cat.png"));
        bench.runPhotos = std::make_shared<const RunPhotos>(QStringList{source, untouched});
        break;
      case Layout::photoHardLinked:
        bench.sandbox.makeDir(QStringLiteral("trip/u2net"));
        untouched = bench.sandbox.path(QStringLiteral("trip/u2net/cat.png"));
        ASSERT_EQ(
            ::link(QFile::encodeName(source).constData(), QFile::encodeName(untouched).constData()),
            0);
        break;
    }
    const QByteArray before = contentOf(untouched);

    const PhotoOutcome outcome = bench.run(source);
    EXPECT_TRUE(outcome.text().startsWith(c.failure)) << outcome.text().toStdString();
    EXPECT_EQ(outcome.result(), nullptr);
    EXPECT_EQ(contentOf(untouched), before);
    EXPECT_EQ(contentOf(source), before);
    if (c.layout == Layout::folderLinksElsewhere) {
      EXPECT_EQ(bench.modelFolder(QStringLiteral("elsewhere")), QStringList{});
    }
    if (c.layout == Layout::folderLinksToPhotos) {
      EXPECT_EQ(bench.modelFolder(QStringLiteral("trip")),
                (QStringList{QStringLiteral("cat.png"), QStringLiteral("u2net")}));
    }
  }
}

// A photo that is no regular file (a device, a FIFO) would be read without
// end or waited on for ever: no tool is started for it.
TEST_F(ProcessPhotoTest, APhotoThatIsNoRegularFileStartsNoTool) {
  FakeRembg rembg(sandbox, QStringLiteral("bin"));
  useExiftool(Exiftool::real);
  const QString device = sandbox.path(QStringLiteral("zero.jpg"));
  ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), device));
  const QString fifo = sandbox.path(QStringLiteral("pipe.jpg"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
  for (const QString& source : {device, fifo}) {
    SCOPED_TRACE(source.toStdString());
    const PhotoOutcome outcome = run(source);
    EXPECT_EQ(outcome.text(), QStringLiteral("the photo is not a regular file"));
    EXPECT_EQ(outcome.result(), nullptr);
  }
  EXPECT_TRUE(rembg.calls().isEmpty());
  EXPECT_FALSE(QFileInfo::exists(sandbox.path(QStringLiteral("u2net"))));
}

// The tools name the hidden work file they wrote; the photo's reason names
// its result.
TEST_F(ProcessPhotoTest, ReasonsNameTheResultNotTheWorkFile) {
  const QString source = photo(QStringLiteral("cat.jpg"));
  const QString result = sandbox.path(QStringLiteral("u2net/cat.png"));
  const PhotoSteps steps{
      .cutOut =
          [](const File&, const toolkit::Directory& folder, const QString&, const QString& name) {
            const QString work = folder.absolutePath() + QLatin1Char('/') + name;
            return ToolResult<File>(
                ToolFailure{ToolFailureKind::toolFailed,
                            QStringLiteral("rembg exited with 1: cannot write ") + work, work});
          },
      .copyExif = {}};
  const PhotoOutcome outcome = processPhotoWith(
      {.params = {.sourceFile = File(source), .modelName = QStringLiteral("u2net")},
       .resultFile = File(result)},
      steps);
  EXPECT_EQ(outcome.text(), QStringLiteral("rembg exited with 1: cannot write ") + result +
                                QStringLiteral(": ") + result);
  ASSERT_NE(outcome.cause(), nullptr);
  EXPECT_EQ(outcome.cause()->path, result);
}

// A cut-out whose EXIF copy failed is kept only where the photo had no result
// yet: a complete earlier result is never replaced by it.
TEST_F(ProcessPhotoTest, ACutOutWithoutItsExifLeavesAnEarlierResultAlone) {
  FakeRembg rembg(sandbox, QStringLiteral("bin"));
  useExiftool(Exiftool::real);
  const QString source = photo(QStringLiteral("cat.jpg"));
  ASSERT_TRUE(run(source).succeeded());
  const QString result = sandbox.path(QStringLiteral("u2net/cat.png"));
  const QByteArray earlier = contentOf(result);

  useExiftool(Exiftool::failsAfterFirstStep);
  const PhotoOutcome outcome = run(source);
  EXPECT_EQ(outcome.text(),
            QStringLiteral("its EXIF was not copied, so the earlier result was kept: exiftool "
                           "exited with 1: Error: ended between its steps"));
  EXPECT_EQ(outcome.result(), nullptr);
  EXPECT_EQ(contentOf(result), earlier);
  EXPECT_EQ(modelFolder(), QStringList{QStringLiteral("cat.png")});
  EXPECT_EQ(exif::read(result, kCameraTags.keys()), kCameraTags);
}

// The one-photo form answers the photo it was given and raises what the job
// reports as a missing tool, a tool that cannot start or a refused folder.
TEST(RemoveBackgroundProcessTest, ReturnsThePhotoOrRaisesByTheKindOfFailure) {
  // The kind of exception and the state of the disk are separate matters: a missing or unstartable
  // exiftool raises although the cut-out is there, while a rembg that exits with 1 raises nothing
  // although there is none.
  enum class Raises { nothing, missingTool, cannotStart, fileSystem };
  struct Case {
    const char* name;
    bool rembgThere;
    FakeRembg::Options rembg;
    Exiftool exiftool;
    bool blockModelFolder;
    Raises raises;
    bool resultThere;
  };
  const Case cases[] = {
      {"done", true, {}, Exiftool::real, false, Raises::nothing, true},
      {"rembg fails", true, {.exitCode = 1}, Exiftool::real, false, Raises::nothing, false},
      {"rembg is missing", false, {}, Exiftool::real, false, Raises::missingTool, false},
      {"exiftool is missing", true, {}, Exiftool::missing, false, Raises::missingTool, true},
      {"exiftool cannot start", true, {}, Exiftool::cannotStart, false, Raises::cannotStart, true},
      {"the model folder cannot be made",
       true,
       {},
       Exiftool::real,
       true,
       Raises::fileSystem,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ToolSandbox sandbox;
    const QString source = sandbox.writeFile(QStringLiteral("cat.jpg"), testsupport::tinyJpeg());
    std::optional<FakeRembg> rembg;
    // Left empty, the optional installs nothing, so the PATH holds no rembg at all.
    if (c.rembgThere) rembg.emplace(sandbox, QStringLiteral("bin"), c.rembg);
    if (c.exiftool == Exiftool::cannotStart) {
      sandbox.writeExecutable(QStringLiteral("exif/exiftool"), "#!/nonexistent/perl\n");
    }
    // A missing and an unstartable exiftool use the same exif folder; only the script written
    // above tells them apart.
    sandbox.setPath({QStringLiteral("bin"), c.exiftool == Exiftool::real
                                                ? testsupport::realExiftoolFolder()
                                                : sandbox.path(QStringLiteral("exif"))});
    // A plain file already has the name the model folder needs, so the folder cannot be created.
    if (c.blockModelFolder) sandbox.writeFile(QStringLiteral("u2net"), "not a folder");
    // Only wrapped here; each branch of the switch calls it once, and the disk is looked at after
    // that. The capture is released on the way out of an exception as well.
    const auto call = [&] {
      StdoutCapture console;
      return inFreshContext([&] {
        return removeBackgroundProcess({File(source), QStringLiteral("u2net")});
      });
    };
    switch (c.raises) {
      case Raises::nothing:
        EXPECT_EQ(call().path(), source);
        break;
      case Raises::missingTool:
        EXPECT_THROW(call(), LocalServiceNotPresentException);
        break;
      case Raises::cannotStart:
        EXPECT_THROW(call(), toolkit::ProcessException);
        break;
      case Raises::fileSystem:
        EXPECT_THROW(call(), toolkit::FileSystemException);
        break;
    }
    EXPECT_EQ(QFileInfo(sandbox.path(QStringLiteral("u2net/cat.png"))).isFile(), c.resultThere);
    // In the blocked case u2net is a file, so there is no folder to list.
    if (!c.blockModelFolder) {
      const QStringList left =
          QDir(sandbox.path(QStringLiteral("u2net")))
              .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
      EXPECT_EQ(left, c.resultThere ? QStringList{QStringLiteral("cat.png")} : QStringList{});
    }
  }
}

}  // namespace
