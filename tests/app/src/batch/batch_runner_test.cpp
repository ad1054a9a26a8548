// The batch runner with real workers, a fake rembg that writes a real PNG and
// the real exiftool.
#include "app/src/batch/batch_runner.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFileInfo>

#include "app/src/warm/warm_tools.h"
#include "tests/app/src/batch/batch_test_support.h"
#include "tests/support/fake_rembg.h"
#include "tests/support/stdout_capture.h"

namespace {

using namespace batchtest;
using testsupport::FakeRembg;
using testsupport::StdoutCapture;
using testsupport::ToolSandbox;
using toolkit::File;

// Runs whole batches through runToEnd and compares four things: the console lines, the counts told
// to the onRemaining hook, the returned outcome and the files left on disk. The sandbox's search
// path decides which tools a run can find, so it is set before the run starts. The console capture
// is likewise made before the run and taken after it. A run takes photos from the end of its
// queue, which is why the expected lines begin with the photo listed last.
class BatchRunnerTest : public testing::Test {
 protected:
  // The hook appends to a member through `this`, so a run made with these options must end before
  // the fixture does; runToEnd waits for that.
  BatchOptions options(int bound) {
    return {.model = QStringLiteral("u2net"),
            .bound = bound,
            .hooks = {.onRemaining = [this](int n) { remaining << n; }}};
  }
  ToolSandbox sandbox;
  // Nothing empties this between runs, so a test that runs several batches on it clears it itself.
  QList<int> remaining;
};

TEST_F(BatchRunnerTest, RunsInTheOrderGivenWithinTheBoundAndEndsAtZero) {
  FakeRembg rembg(sandbox, QStringLiteral("bin"), {.sleepSeconds = 0.05});
  sandbox.setPath({QStringLiteral("bin"), testsupport::realExiftoolFolder()});
  const QString a = photo(sandbox, QStringLiteral("shots/a.jpg"));
  const QString b = photo(sandbox, QStringLiteral("shots/b.jpg"));
  const QString c = photo(sandbox, QStringLiteral("shots/c.jpg"));
  StdoutCapture console;
  const auto outcome = runToEnd(queueOf({a, b, c}), options(1));
  ASSERT_TRUE(outcome);
  const QStringList lines = runnerLines(console.take());
  // A photo's EXIF is copied while the next one is cut, but never two cuts
  // at once.
  EXPECT_TRUE(ranInOrder(lines, {a, b, c}));
  EXPECT_EQ(rembg.mostAtOnce(), 1);
  EXPECT_EQ(remaining, (QList<int>{3, 2, 1, 0}));
  EXPECT_EQ(outcome->collected, 3);
  EXPECT_TRUE(outcome->failures.empty());
  for (const QString& name : {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}) {
    const QString result =
        sandbox.path(QStringLiteral("shots/u2net/") + name + QStringLiteral(".png"));
    ASSERT_TRUE(QFileInfo(result).isFile()) << result.toStdString();
    EXPECT_EQ(testsupport::exif::read(result, kCameraTags.keys()), kCameraTags);
  }
}

TEST_F(BatchRunnerTest, WithTwoSlotsTheSecondPhotoStartsBeforeTheFirstEnds) {
  FakeRembg rembg(sandbox, QStringLiteral("bin"), {.sleepSeconds = 0.2});
  sandbox.setPath({QStringLiteral("bin"), testsupport::realExiftoolFolder()});
  const QString a = photo(sandbox, QStringLiteral("a.jpg"));
  const QString b = photo(sandbox, QStringLiteral("b.jpg"));
  const QString c = photo(sandbox, QStringLiteral("c.jpg"));
  StdoutCapture console;
  ASSERT_TRUE(runToEnd(queueOf({a, b, c}), options(2)));
  const QStringList lines = runnerLines(console.take());
  ASSERT_EQ(lines.size(), 7);
  EXPECT_EQ(lines.mid(0, 2), (QStringList{"IN: " + a, "IN: " + b}));
  EXPECT_EQ(lines.filter(QStringLiteral("IN: ")).last(), "IN: " + c);
  EXPECT_EQ(rembg.mostAtOnce(), 2) << "the third starts once a cut is over";
  EXPECT_EQ(lines.last(), QStringLiteral("TIME"));
}

TEST_F(BatchRunnerTest, AFailedToolIsAFailedPhotoWithTheToolsReason) {
  struct Case {
    const char* name;
    FakeRembg::Options tool;
    bool blockOutputFolder;
    QString reason;   // the reason begins with this
    bool exifRuns;    // for the bad photo
    bool resultKept;  // the bad photo's cut-out stays
  };
  const Case cases[] = {
      {"rembg exits non-zero with a message",
       {.failWhenArgumentsHold = "bad.jpg", .errorMessage = "cannot identify image file 'bad.jpg'"},
       false,
       QStringLiteral("rembg cannot read this file as an image (cannot identify image file "
                      "'bad.jpg')"),
       false,
       false},
      {"rembg exits non-zero without a message",
       {.failWhenArgumentsHold = "bad.jpg"},
       false,
       QStringLiteral("rembg exited with 1"),
       false,
       false},
      {"the output folder cannot be made", {}, true, QString(), false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    remaining.clear();
    ToolSandbox local;
    FakeRembg rembg(local, QStringLiteral("bin"), c.tool);
    local.setPath({QStringLiteral("bin"), testsupport::realExiftoolFolder()});
    const QString good = photo(local, QStringLiteral("ok/good.jpg"));
    const QString bad = photo(local, QStringLiteral("blocked/bad.jpg"));
    // A file where the model folder should go: the job cannot create it.
    if (c.blockOutputFolder) local.writeFile(QStringLiteral("blocked/u2net"), "not a folder");
    StdoutCapture console;
    const auto outcome = runToEnd(queueOf({bad, good}), options(1));
    ASSERT_TRUE(outcome);
    const QByteArray printed = console.take();
    const QStringList lines = runnerLines(printed);
    EXPECT_EQ(lines.first(), "IN: " + bad);
    ASSERT_EQ(outcome->failures.size(), 1u);
    EXPECT_EQ(outcome->failures[0].path, bad);
    EXPECT_TRUE(outcome->failures[0].reason.startsWith(c.reason))
        << outcome->failures[0].reason.toStdString();
    EXPECT_TRUE(lines[1].startsWith("FAILED: " + bad + ": " + c.reason)) << lines[1].toStdString();
    EXPECT_EQ(lines[2], "OUT: " + bad) << "the line scripts read stays";
    EXPECT_EQ(printed.contains(("-tagsFromFile " + bad).toUtf8()), c.exifRuns);
    EXPECT_EQ(QFileInfo::exists(local.path(QStringLiteral("blocked/u2net/bad.png"))), c.resultKept);
    EXPECT_TRUE(lines.contains("IN: " + good)) << "the run went on with the rest";
    EXPECT_EQ(lines.last(), QStringLiteral("TIME"));
    EXPECT_EQ(outcome->collected, 2);
    EXPECT_EQ(outcome->done, 1);
    EXPECT_EQ(remaining.last(), 0);
    if (!c.blockOutputFolder) {
      // Nothing half written, and no empty model folder made by this run.
      EXPECT_FALSE(QFileInfo::exists(local.path(QStringLiteral("blocked/u2net"))));
    }
    EXPECT_EQ(outcome->resultFolders, QStringList{local.path(QStringLiteral("ok/u2net"))});
  }
}

// The exit code alone does not make a photo done: the result has to exist, and its EXIF has to be
// copied. The three cases fail at the first of these, at the second, and at neither.
TEST_F(BatchRunnerTest, WhatTheToolLeavesDecidesTheOutcome) {
  struct Case {
    const char* name;
    FakeRembg::Options tool;
    QString reason;  // empty: done
    bool resultThere;
  };
  const Case cases[] = {
      {"rembg exits 0 and writes nothing",
       {.writesResult = false},
       QStringLiteral("rembg exited with 0 but wrote no result"),
       false},
      // What it wrote is no image: exiftool refuses it, and the cut-out is kept.
      {"exiftool fails on what rembg wrote",
       {.writesResult = false, .writesPartialFirst = true},
       QStringLiteral("the cut-out was kept, but its EXIF was not copied: exiftool exited with "),
       true},
      {"both tools do their work", {}, QString(), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ToolSandbox local;
    FakeRembg rembg(local, QStringLiteral("bin"), c.tool);
    local.setPath({QStringLiteral("bin"), testsupport::realExiftoolFolder()});
    const QString source = photo(local, QStringLiteral("cat.jpg"));
    StdoutCapture console;
    const auto outcome = runToEnd(queueOf({source}), options(1));
    ASSERT_TRUE(outcome);
    const QString result = local.path(QStringLiteral("u2net/cat.png"));
    EXPECT_EQ(QFileInfo(result).isFile(), c.resultThere);
    if (c.reason.isEmpty()) {
      EXPECT_TRUE(outcome->failures.empty());
      EXPECT_EQ(outcome->done, 1);
    } else {
      ASSERT_EQ(outcome->failures.size(), 1u);
      EXPECT_TRUE(outcome->failures[0].reason.startsWith(c.reason))
          << outcome->failures[0].reason.toStdString();
      // Even with the cut-out kept on disk, a photo whose EXIF was not copied counts as failed and
      // not as done.
      EXPECT_EQ(outcome->done, 0);
    }
    // The tool's work file and exiftool's never stay beside the result.
    const QStringList left = QDir(local.path(QStringLiteral("u2net")))
                                 .entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    // Hidden files are listed so that a work file with a leading dot would show. A folder that
    // does not exist gives an empty list, so the first case holds whether or not the model folder
    // is there.
    EXPECT_EQ(left, c.resultThere ? QStringList{QStringLiteral("cat.png")} : QStringList{});
  }
}

TEST_F(BatchRunnerTest, AMissingToolStartsNothingSaysSoAndEndsIdle) {
  sandbox.setPath({testsupport::realExiftoolFolder()});  // no rembg anywhere
  auto queue =
      queueOf({photo(sandbox, QStringLiteral("a.jpg")), photo(sandbox, QStringLiteral("b.jpg"))});
  BatchOptions run = options(2);
  StdoutCapture console;
  const auto outcome = runToEnd(queue, run);
  ASSERT_TRUE(outcome);
  EXPECT_EQ(
      runnerLines(console.take()),
      (QStringList{"The background tool rembg is missing: 2 photos were not processed.", "TIME"}));
  EXPECT_EQ(outcome->notStarted, 2);
  EXPECT_EQ(remaining, (QList<int>{2, 0}));
}

// The tools are looked up once, as a run begins, and every photo's job runs
// what was found then: tools put earlier on the search path while the run
// goes on are not the ones it uses. The next run looks again.
TEST_F(BatchRunnerTest, ARunKeepsTheToolsItFoundAsItBeganAndTheNextLooksAgain) {
  const FakeRembg found(sandbox, QStringLiteral("bin"));
  sandbox.setPath(
      {QStringLiteral("later"), QStringLiteral("bin"), testsupport::realExiftoolFolder()});
  std::optional<FakeRembg> later;
  const QString a = photo(sandbox, QStringLiteral("a.jpg"));
  const QString b = photo(sandbox, QStringLiteral("b.jpg"));
  for (const bool warm : {false, true}) {
    // A script for rembg: warm workers cannot run, and the run goes on with
    // one command per photo (WarmBatchTest has the workers).
    SCOPED_TRACE(warm ? "warm workers asked for" : "one rembg per photo");
    later.reset();
    QDir(sandbox.path(QStringLiteral("later"))).removeRecursively();
    BatchOptions run = options(1);
    run.tools =
        warm ? BatchTools::installed(std::make_shared<WarmTools>(), 1) : BatchTools::perPhoto();
    run.hooks.onStarted = [&](const File&) {
      if (later) return;
      later.emplace(sandbox, QStringLiteral("later"), FakeRembg::Options{.exitCode = 1});
      sandbox.writeExecutable(QStringLiteral("later/exiftool"), "#!/bin/sh\nexit 1\n");
    };
    StdoutCapture console;
    const auto outcome = runToEnd(queueOf({a, b}), run);
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->done, 2) << console.take().toStdString();
    EXPECT_TRUE(later->calls().isEmpty());
  }

  QDir(sandbox.path(QStringLiteral("later"))).removeRecursively();
  QFile::remove(found.executable());
  StdoutCapture console;
  BatchOptions run = options(1);
  run.tools = BatchTools::perPhoto();
  const auto outcome = runToEnd(queueOf({a}), run);
  ASSERT_TRUE(outcome);
  EXPECT_EQ(outcome->notStarted, 1) << "rembg removed between runs is missing as the next begins";
}

// Both jobs for cat.jpg would write u2net/cat.png, so the second has to wait for the first even
// with a slot free. With the queue dog, cat, cat and two slots, the last cat starts, the other cat
// is passed over, and dog takes the second slot.
TEST_F(BatchRunnerTest, TwoPhotosWithTheSameResultNeverRunAtOnce) {
  FakeRembg rembg(sandbox, QStringLiteral("bin"), {.sleepSeconds = 0.2});
  sandbox.setPath({QStringLiteral("bin"), testsupport::realExiftoolFolder()});
  const QString jpg = photo(sandbox, QStringLiteral("cat.jpg"));
  const QString other = photo(sandbox, QStringLiteral("dog.jpg"));
  struct Case {
    const char* name;
    QStringList queue;
    QStringList expected;
  };
  // The expected list shows one possible order. dog and the first cat overlap and may end either
  // way round, so the checks below use its length and two of its lines, not the whole sequence.
  const Case cases[] = {
      {"one path dropped twice",
       {other, jpg, jpg},
       {"IN: " + jpg, "IN: " + other, "OUT: " + jpg, "IN: " + jpg, "OUT: " + other, "OUT: " + jpg,
        "TIME"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StdoutCapture console;
    const auto outcome = runToEnd(queueOf(c.queue), options(2));
    ASSERT_TRUE(outcome);
    const QStringList lines = runnerLines(console.take());
    // The first of the pair ends before the second starts; the other photo
    // fills the free slot meanwhile.
    EXPECT_EQ(lines.size(), c.expected.size());
    // In the order listed, the first OUT of cat is at 2 and its last IN at 3. Had both cats
    // started together, that last IN would come before the first OUT.
    const qsizetype firstOut = lines.indexOf(c.expected[2]);
    const qsizetype secondIn = lines.lastIndexOf(c.expected[3]);
    EXPECT_LT(firstOut, secondIn) << lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(outcome->collected, 3);
  }
}

TEST_F(BatchRunnerTest, APhotoWithAnAccentInItsPathIsProcessed) {
  FakeRembg rembg(sandbox, QStringLiteral("bin"));
  sandbox.setPath({QStringLiteral("bin"), testsupport::realExiftoolFolder()});
  // Both the folder and the file name hold an accent and a space, so the path is tested in the
  // tool's arguments, in the console lines and in the name of the result.
  const QString source = photo(sandbox, QStringLiteral("vacances été/plage é.jpg"));
  StdoutCapture console;
  ASSERT_TRUE(runToEnd(queueOf({source}), options(1)));
  EXPECT_EQ(runnerLines(console.take()), (QStringList{"IN: " + source, "OUT: " + source, "TIME"}));
  EXPECT_TRUE(QFileInfo(sandbox.path(QStringLiteral("vacances été/u2net/plage é.png"))).isFile());
}

}  // namespace
