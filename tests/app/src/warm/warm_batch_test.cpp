// Runs on warm workers: real Python processes running our worker program on a
// stand-in rembg library with the real one's shape, and the real exiftool.
#include <gtest/gtest.h>
#include <signal.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSet>
#include <QTimer>
#include <memory>
#include <optional>

#include "app/src/batch/batch_runner.h"
#include "app/src/warm/warm_tools.h"
#include "tests/app/src/batch/batch_test_support.h"
#include "tests/support/fake_rembg.h"
#include "tests/support/install_hints.h"
#include "tests/support/processes.h"
#include "tests/support/python_rembg.h"
#include "tests/support/scoped_env.h"
#include "tests/support/stdout_capture.h"
#include "toolkit/foundation/system_env.h"

namespace {

using namespace batchtest;
using testsupport::PythonRembg;
using testsupport::ScopedEnvVar;
using testsupport::StdoutCapture;
using testsupport::ToolSandbox;

// A file that cannot be opened gives an empty array, the same as an empty file. Two absent results
// would therefore compare equal, so a caller has to check for emptiness before it compares bytes.
QByteArray bytesOf(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Blank lines are dropped, so the size of the list counts printed lines that hold text.
QStringList linesOf(const QByteArray& output) {
  return QString::fromUtf8(output).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Matches a plain substring and keeps the printed order. The lines themselves come back, not a
// count, so a failed comparison with an empty list shows which lines were unexpected.
QStringList linesHolding(const QStringList& lines, const QString& part) {
  QStringList found;
  for (const QString& line : lines)
    if (line.contains(part)) found << line;
  return found;
}

// The session log holds one (pid, model) pair per loaded model. A worker that loads two models
// appears twice there and once here, so the size of this set is the number of processes that
// loaded something.
QSet<qint64> pidsOf(const QList<QPair<qint64, QString>>& sessions) {
  QSet<qint64> pids;
  for (const auto& [pid, model] : sessions) pids.insert(pid);
  return pids;
}

// A system of eight processors, whatever the machine has.
class EightProcessors : public toolkit::SystemEnv {
 public:
  int logicalProcessorCount() const override { return 8; }
};

// Whether the process `pid` has ended (and been reaped) within two seconds.
bool goneSoon(qint64 pid) {
  // Signal 0 delivers nothing and only asks whether the pid can be signalled. A child that has
  // ended but is not yet reaped still answers 0, which is why this polls while events run instead
  // of asking once.
  return testsupport::pumpEventsUntil([pid] { return ::kill(static_cast<pid_t>(pid), 0) != 0; },
                                      std::chrono::seconds(2));
}

class WarmBatchTest : public testing::Test {
 protected:
  void TearDown() override { warmTools->endAll(); }

  // A JPEG of `width` x 8 pixels with camera tags; its absolute path.
  QString photoOfWidth(const QString& relative, int width) {
    // The width is more than a size here: tests use it to pick the photo on which the library dies
    // or is slow, so widths must differ where the photos should behave differently.
    QImage image(width, 8, QImage::Format_RGB32);
    // qRgb keeps the low eight bits of each channel, so red wraps on wide photos: column 15 gives
    // 255 and column 16 gives 272, stored as 16. Green reaches at most 7 * 29 = 203.
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb(x * 17, y * 29, 120));
    const QString path = sandbox.path(relative);
    // QImage::save does not create folders, so the photo's folder has to exist first. The tags
    // follow the save because saving writes the file anew.
    QDir().mkpath(QFileInfo(path).absolutePath());
    image.save(path, "JPEG");
    testsupport::exif::write(path, kCameraTags);
    return path;
  }

  std::optional<BatchOutcome> run(const QStringList& photos, const QString& model, int bound,
                                  std::optional<BatchTools> tools = std::nullopt) {
    return runToEnd(queueOf(photos),
                    {.tools = tools ? *tools : BatchTools::installed(warmTools, bound),
                     .model = model,
                     .bound = bound});
  }

  // Starts a run of `photos` with u2net on two warm workers and a stop of
  // its own; `outcome` is set once the run ends.
  std::shared_ptr<BatchStop> startStoppableRun(const QStringList& photos,
                                               std::optional<BatchOutcome>& outcome) {
    auto stop = std::make_shared<BatchStop>();
    BatchOptions options{.tools = BatchTools::installed(warmTools, 2),
                         .model = QStringLiteral("u2net"),
                         .bound = 2,
                         .stop = stop};
    toolkit::startTask(
        [&outcome, queue = queueOf(photos), options]() mutable -> toolkit::Task<void> {
          outcome = co_await runBatch(std::move(queue), std::move(options));
        });
    return stop;
  }

  ToolSandbox sandbox;
  ScopedEnvVar models{"U2NET_HOME", sandbox.path(QStringLiteral("models")).toUtf8()};
  // What the pool reads as available memory; the system's unless a test
  // says otherwise.
  std::function<qint64()> availableMemory = WarmWorkerPool::systemAvailableMemory;
  // The warm tools of the test's runs, as the application owns them.
  std::shared_ptr<WarmTools> warmTools = std::make_shared<WarmTools>(WarmWorkerPool::Seams{
      .startWorker = {}, .availableMemory = [this] { return availableMemory(); }});
};

TEST_F(WarmBatchTest, ResultsEqualThoseOfOneCommandPerPhotoWhateverTheFirstLine) {
  // The stand-in's `rembg i` lays its cut-outs on a transparent colour by
  // default, as the real one does, and remove() does not: a worker that lost
  // the command's keywords writes other bytes.
  const struct {
    const char* name;  // also the folder, blanks and all
    PythonRembg::FirstLine firstLine;
    QString python;  // what the worker's command holds after the interpreter
  } forms[] = {{"interpreter", PythonRembg::FirstLine::interpreter, QStringLiteral("python -B ")},
               {"env", PythonRembg::FirstLine::env, QStringLiteral("python3 -B ")},
               {"shell", PythonRembg::FirstLine::shell, QStringLiteral("python -B ")},
               {"uv shell", PythonRembg::FirstLine::uvShell, QStringLiteral("python -B ")},
               {"options", PythonRembg::FirstLine::interpreterWithOptions,
                QStringLiteral("python -sE -B ")}};
  for (const auto& form : forms) {
    SCOPED_TRACE(form.name);
    const QString folder = QString::fromLatin1(form.name);
    const PythonRembg rembg(sandbox, folder, form.firstLine);
    const ScopedEnvVar log("FAKE_REMBG_SESSION_LOG", rembg.sessionLog().toUtf8());
    sandbox.setPath({rembg.binFolder(), testsupport::realExiftoolFolder()});
    const QStringList photos = {photoOfWidth(folder + QStringLiteral("/shots/a.jpg"), 20),
                                photoOfWidth(folder + QStringLiteral("/shots/b.jpg"), 31),
                                photoOfWidth(folder + QStringLiteral("/shots/c.jpg"), 9)};
    const auto resultOf = [&](const QString& photo) {
      return QFileInfo(photo).absolutePath() + QStringLiteral("/u2netp/") +
             QFileInfo(photo).completeBaseName() + QStringLiteral(".png");
    };

    StdoutCapture warmConsole;
    const auto warm = run(photos, QStringLiteral("u2netp"), 2);
    const QStringList warmLines = linesOf(warmConsole.take());
    ASSERT_TRUE(warm);
    EXPECT_EQ(warm->done, 3);
    QList<QByteArray> warmResults;
    for (const QString& photo : photos) warmResults << bytesOf(resultOf(photo));
    const QStringList workers = linesHolding(warmLines, QStringLiteral("rembg_worker.py"));
    EXPECT_EQ(workers.size(), pidsOf(rembg.sessions()).size()) << "each worker's command once";
    for (const QString& worker : workers)
      EXPECT_TRUE(worker.contains(form.python)) << worker.toStdString();
    EXPECT_EQ(linesHolding(warmLines, QStringLiteral(" i -m ")), QStringList());
    EXPECT_EQ(linesHolding(warmLines, QStringLiteral("exiftool -fast -tagsFromFile")),
              QStringList())
        << "no exiftool per photo";
    // Kept exiftools serve later runs too: only the first run starts one, or
    // a few when EXIF steps overlap.
    EXPECT_LE(linesHolding(warmLines, QStringLiteral("exiftool -stay_open True -@ -")).size(),
              photos.size())
        << "no more than one kept exiftool per photo";
    EXPECT_EQ(linesHolding(warmLines, QStringLiteral("rembg runs once per photo")), QStringList());
    EXPECT_LE(pidsOf(rembg.sessions()).size(), 2);
    EXPECT_EQ(rembg.sessions().size(), pidsOf(rembg.sessions()).size()) << "one session per worker";

    StdoutCapture perPhotoConsole;
    const auto perPhoto = run(photos, QStringLiteral("u2netp"), 2, BatchTools::perPhoto());
    ASSERT_TRUE(perPhoto);
    EXPECT_EQ(perPhoto->done, 3);
    EXPECT_EQ(linesHolding(linesOf(perPhotoConsole.take()), QStringLiteral(" i -m u2netp ")).size(),
              3);
    for (qsizetype i = 0; i < photos.size(); ++i) {
      EXPECT_FALSE(warmResults[i].isEmpty()) << photos[i].toStdString();
      EXPECT_EQ(bytesOf(resultOf(photos[i])), warmResults[i]) << photos[i].toStdString();
      EXPECT_EQ(testsupport::exif::read(resultOf(photos[i]), kCameraTags.keys()), kCameraTags);
    }
    warmTools->workers.endAll();
  }
}

// A run uses one model: a worker kept from a run of another model drops that
// model's session before it makes the new one, so sessions never pile up.
TEST_F(WarmBatchTest, WorkersAreKeptBetweenRunsAndHoldOnlyTheSessionOfTheModelInUse) {
  const PythonRembg rembg(sandbox, QStringLiteral("rembg"));
  const ScopedEnvVar log("FAKE_REMBG_SESSION_LOG", rembg.sessionLog().toUtf8());
  const ScopedEnvVar large("FAKE_REMBG_SESSION_MB", "150");
  sandbox.setPath({rembg.binFolder(), testsupport::realExiftoolFolder()});
  QStringList photos;
  for (const char* name : {"a", "b", "c", "d", "e"})
    photos << photoOfWidth(QStringLiteral("shots/") + QString::fromLatin1(name) + ".jpg", 16);

  ASSERT_TRUE(run(photos, QStringLiteral("u2net"), 2));
  const QSet<qint64> first = pidsOf(rembg.sessions());
  ASSERT_FALSE(first.isEmpty());
  ASSERT_TRUE(run(photos, QStringLiteral("silueta"), 2));
  StdoutCapture console;
  const auto last = run(photos, QStringLiteral("u2net"), 2);
  ASSERT_TRUE(last);
  EXPECT_EQ(last->done, 5);
  EXPECT_EQ(linesHolding(linesOf(console.take()), QStringLiteral("rembg_worker.py")), QStringList())
      << "the third run started no worker";
  EXPECT_TRUE(QFileInfo(sandbox.path(QStringLiteral("shots/silueta/e.png"))).isFile());

  QMap<qint64, QStringList> modelsOf;
  for (const auto& [pid, model] : rembg.sessions()) modelsOf[pid] << model;
  for (auto it = modelsOf.cbegin(); it != modelsOf.cend(); ++it) {
    EXPECT_TRUE(first.contains(it.key())) << "a worker of the first run did the later ones";
    for (qsizetype i = 1; i < it.value().size(); ++i) {
      EXPECT_NE(it.value()[i], it.value()[i - 1])
          << "a session made twice in one run by " << it.key();
    }
  }
  // Two sessions of 150 MB would hold over 300 MB; one, and Python, far less.
  for (const qint64 pid : first) {
    const qint64 resident = testsupport::residentBytesOf(pid);
    EXPECT_GT(resident, 150ll << 20) << pid;
    EXPECT_LT(resident, 250ll << 20) << pid;
  }
}

// What a person reads of a failure does not depend on the path the photo took.
// The EXIF steps on kept exiftools use the exiftool the run found as it
// began: one put earlier on the search path while the run goes on is not
// asked.
TEST_F(WarmBatchTest, ThePhotosCopyTheirExifWithTheExiftoolTheRunFound) {
  const PythonRembg rembg(sandbox, QStringLiteral("rembg"));
  sandbox.setPath({QStringLiteral("later"), rembg.binFolder(), testsupport::realExiftoolFolder()});
  const QStringList photos = {photoOfWidth(QStringLiteral("a.jpg"), 8),
                              photoOfWidth(QStringLiteral("b.jpg"), 8)};
  BatchOptions options{
      .tools = BatchTools::installed(warmTools, 1), .model = QStringLiteral("u2netp"), .bound = 1};
  options.hooks.onStarted = [&](const toolkit::File&) {
    sandbox.writeExecutable(QStringLiteral("later/exiftool"), "#!/bin/sh\nexit 1\n");
  };
  StdoutCapture console;
  const auto outcome = runToEnd(queueOf(photos), options);
  const QStringList lines = linesOf(console.take());
  ASSERT_TRUE(outcome);
  EXPECT_EQ(outcome->done, 2) << lines.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(linesHolding(lines, sandbox.path(QStringLiteral("later"))), QStringList());
  EXPECT_EQ(linesHolding(lines, QStringLiteral("rembg runs once per photo")), QStringList());
}

TEST_F(WarmBatchTest, AnUnreadablePhotoFailsInTheSameWordsOnBothPaths) {
  const PythonRembg rembg(sandbox, QStringLiteral("rembg"));
  sandbox.setPath({rembg.binFolder(), testsupport::realExiftoolFolder()});
  sandbox.writeFile(QStringLiteral("models/u2net.onnx"), "model bytes");
  const QString broken = sandbox.writeFile(QStringLiteral("broken.jpg"), "not a picture");
  const QString good = photoOfWidth(QStringLiteral("good.jpg"), 10);
  // The tool's own line names an object's address, which differs from run to run.
  const QString reason = QStringLiteral(
      "rembg cannot read this file as an image (PIL.UnidentifiedImageError: cannot identify image "
      "file <_io.BytesIO object at 0x");
  for (const bool warm : {true, false}) {
    SCOPED_TRACE(warm ? "warm" : "per photo");
    const auto outcome = run({broken, good}, QStringLiteral("u2net"), 2,
                             warm ? BatchTools::installed(warmTools, 2) : BatchTools::perPhoto());
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->done, 1);
    ASSERT_EQ(outcome->failures.size(), 1u);
    EXPECT_TRUE(outcome->failures[0].reason.startsWith(reason))
        << outcome->failures[0].reason.toStdString();
    EXPECT_TRUE(outcome->failures[0].reason.endsWith(QStringLiteral(">)")))
        << outcome->failures[0].reason.toStdString();
  }
}

TEST_F(WarmBatchTest, AWorkerThatDiesMidPhotoFailsThatPhotoAndANewOneTakesTheNext) {
  const PythonRembg rembg(sandbox, QStringLiteral("rembg"));
  const ScopedEnvVar log("FAKE_REMBG_SESSION_LOG", rembg.sessionLog().toUtf8());
  // Matches the width of fatal.jpg alone; the other two photos are 20 pixels wide and go through.
  const ScopedEnvVar dies("FAKE_REMBG_DIE_ON_WIDTH", "13");
  sandbox.setPath({rembg.binFolder(), testsupport::realExiftoolFolder()});
  const QString a = photoOfWidth(QStringLiteral("shots/a.jpg"), 20);
  const QString fatal = photoOfWidth(QStringLiteral("shots/fatal.jpg"), 13);
  const QString c = photoOfWidth(QStringLiteral("shots/c.jpg"), 20);

  // With a bound of 1 the photos go one after another, so c.jpg comes after the death and needs a
  // new worker. With two workers, the other one could have taken it.
  const auto outcome = run({a, fatal, c}, QStringLiteral("u2net"), 1);
  ASSERT_TRUE(outcome);
  EXPECT_EQ(outcome->done, 2);
  ASSERT_EQ(outcome->failures.size(), 1u);
  EXPECT_EQ(outcome->failures[0].path, fatal);
  // The reason carries the worker's own last words, so the user learns why it ended and not just
  // that it did.
  EXPECT_EQ(outcome->failures[0].reason,
            QStringLiteral("rembg's worker ended: onnxruntime: segmentation fault in the model"));
  // One pid did a.jpg and died on fatal.jpg, the other did c.jpg.
  EXPECT_EQ(pidsOf(rembg.sessions()).size(), 2) << "the photo after it got a new worker";
  // Hidden files are listed too, so a leftover work file with a leading dot would also make this
  // comparison fail.
  EXPECT_EQ(QDir(sandbox.path(QStringLiteral("shots/u2net")))
                .entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
            (QStringList{"a.png", "c.png"}))
      << "the dead worker's work file went";
}

// A kept worker that ends while it waits for the next run (killed from
// outside, say) costs no photo: the next run starts another. Its owner alone
// reaps it: until the next run's pool looks at it and lets it go, it stays
// a zombie of ours, its process id not free for another process.
TEST_F(WarmBatchTest, AKeptWorkerThatEndedBetweenRunsIsReplacedWithoutAFailure) {
  const PythonRembg rembg(sandbox, QStringLiteral("rembg"));
  const ScopedEnvVar log("FAKE_REMBG_SESSION_LOG", rembg.sessionLog().toUtf8());
  sandbox.setPath({rembg.binFolder(), testsupport::realExiftoolFolder()});
  const QString a = photoOfWidth(QStringLiteral("shots/a.jpg"), 20);
  ASSERT_TRUE(run({a}, QStringLiteral("u2net"), 1));
  ASSERT_EQ(warmTools->workers.idleCount(), 1);
  ASSERT_EQ(rembg.sessions().size(), 1);
  const qint64 killed = rembg.sessions().first().first;
  ASSERT_EQ(::kill(static_cast<pid_t>(killed), SIGKILL), 0);
  ASSERT_TRUE(testsupport::endsWithin(killed, std::chrono::seconds(2)));
  EXPECT_EQ(::kill(static_cast<pid_t>(killed), 0), 0) << "reaped before the pool let it go";

  const auto outcome = run({a}, QStringLiteral("u2net"), 1);
  EXPECT_TRUE(goneSoon(killed)) << "the pool let it go without reaping it";

  ASSERT_TRUE(outcome);
  EXPECT_EQ(outcome->done, 1);
  ASSERT_TRUE(outcome->failures.empty()) << outcome->failures.front().reason.toStdString();
  EXPECT_EQ(pidsOf(rembg.sessions()).size(), 2) << "a new worker took the photo";
  EXPECT_EQ(warmTools->workers.idleCount(), 1);
}

TEST_F(WarmBatchTest, WhereWorkersCannotRunTheRunGoesOnWithOneCommandPerPhoto) {
  const struct {
    const char* name;
    const char* variable;  // set to "1" for the stand-in library; null: a shell script rembg
    QString why;           // the line that says why holds this
    QString failure;       // empty: the photos are done; else each photo's reason begins so
  } cases[] = {
      {"the import fails", "FAKE_REMBG_IMPORT_FAILS",
       QStringLiteral("rembg cannot be imported: ImportError: cannot import name "
                      "'InferenceSession' from 'onnxruntime'"),
       QStringLiteral("rembg failed: ImportError: cannot import name")},
      {"onnxruntime is missing", "FAKE_REMBG_NO_ONNXRUNTIME", testsupport::kRembgLacksOnnxruntime,
       testsupport::kRembgLacksOnnxruntime},
      {"a version without new_session",
       "FAKE_REMBG_OLD",
       QStringLiteral("rembg 2.0.77 has no new_session"),
       {}},
      // The command's own message on standard output, and none on error.
      {"its command line's packages are missing", "FAKE_REMBG_NO_CLI",
       QStringLiteral("rembg i's options cannot be read: ModuleNotFoundError: No module named "
                      "'click'"),
       testsupport::kRembgLacksCommandLine},
      {"a shell script", nullptr, QStringLiteral("is not a Python script"), {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString folder = QString::fromLatin1(c.name).replace(QLatin1Char(' '), QLatin1Char('_'));
    std::unique_ptr<PythonRembg> library;
    std::unique_ptr<testsupport::FakeRembg> script;
    QString bin;
    if (c.variable) {
      library = std::make_unique<PythonRembg>(sandbox, folder);
      bin = library->binFolder();
    } else {
      script = std::make_unique<testsupport::FakeRembg>(sandbox, folder);
      bin = script->folder();
    }
    const ScopedEnvVar fault(c.variable ? c.variable : "FAKE_REMBG_UNUSED", "1");
    sandbox.setPath({bin, testsupport::realExiftoolFolder()});
    const QStringList photos = {photoOfWidth(folder + QStringLiteral("/a.jpg"), 10),
                                photoOfWidth(folder + QStringLiteral("/b.jpg"), 10),
                                photoOfWidth(folder + QStringLiteral("/c.jpg"), 10)};

    StdoutCapture console;
    const auto outcome = run(photos, QStringLiteral("u2net"), 2);
    const QStringList lines = linesOf(console.take());
    ASSERT_TRUE(outcome);
    const QStringList why = linesHolding(lines, QStringLiteral("rembg runs once per photo: "));
    ASSERT_EQ(why.size(), 1) << lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(why[0].contains(c.why)) << why[0].toStdString();
    EXPECT_EQ(linesHolding(lines, QStringLiteral(" i -m u2net ")).size(), 3)
        << "one rembg command per photo";
    if (c.failure.isEmpty()) {
      EXPECT_EQ(outcome->done, 3);
    } else {
      ASSERT_EQ(outcome->failures.size(), 3u);
      for (const BatchFailure& failure : outcome->failures)
        EXPECT_TRUE(failure.reason.startsWith(c.failure)) << failure.reason.toStdString();
    }
    warmTools->workers.endAll();
  }
}

// The workers and exiftool are driven through their standard streams, so output printed by the
// library or odd characters in a name could be taken for part of the exchange.
TEST_F(WarmBatchTest, ALibraryThatPrintsAndAwkwardNamesDoNotDisturbTheWork) {
  const PythonRembg rembg(sandbox, QStringLiteral("rembg"));
  const ScopedEnvVar chatty("FAKE_REMBG_CHATTY", "1");
  sandbox.setPath({rembg.binFolder(), testsupport::realExiftoolFolder()});
  // A line break would split a name that is passed one per line, a leading blank may be trimmed,
  // and # begins a comment in exiftool's argument input. The last name adds letters outside ASCII
  // and a tab.
  const QStringList names = {QStringLiteral("two\nlines.jpg"), QStringLiteral(" blank first.jpg"),
                             QStringLiteral("#hash.jpg"), QStringLiteral("ünï\tcode.jpg")};
  QStringList photos;
  for (const QString& name : names) photos << photoOfWidth(QStringLiteral("shots/") + name, 12);

  StdoutCapture console;
  const auto outcome = run(photos, QStringLiteral("u2net"), 2);
  const QStringList lines = linesOf(console.take());
  ASSERT_TRUE(outcome);
  EXPECT_EQ(outcome->done, 4);
  // The work must have stayed on the warm workers. Falling back to single commands would also give
  // four results and hide a disturbed exchange.
  EXPECT_EQ(linesHolding(lines, QStringLiteral("rembg runs once per photo")), QStringList());
  for (const QString& name : names) {
    const QString result =
        sandbox.path(QStringLiteral("shots/u2net/") + QFileInfo(name).completeBaseName() +
                     QStringLiteral(".png"));
    // Loading the file as an image asks for more than its existence: a cut or polluted PNG gives a
    // null image.
    EXPECT_FALSE(QImage(result).isNull()) << result.toStdString();
  }
}

TEST_F(WarmBatchTest, FewerWorkersWhenMemoryHoldsFewerWithOneLineThatSaysSo) {
  const PythonRembg rembg(sandbox, QStringLiteral("rembg"));
  const ScopedEnvVar log("FAKE_REMBG_SESSION_LOG", rembg.sessionLog().toUtf8());
  sandbox.setPath({rembg.binFolder(), testsupport::realExiftoolFolder()});
  // Nothing available beyond what the workers hold: 70 % of two workers'
  // memory holds one, and one, not none, of one.
  availableMemory = [] { return qint64(0); };
  QStringList photos;
  for (int i = 0; i < 6; ++i) photos << photoOfWidth(QStringLiteral("shots/%1.jpg").arg(i), 10);

  StdoutCapture console;
  const auto outcome = run(photos, QStringLiteral("u2net"), 2);
  const QStringList lines = linesOf(console.take());
  ASSERT_TRUE(outcome);
  EXPECT_EQ(outcome->done, 6);
  const QStringList said = linesHolding(lines, QStringLiteral("Memory holds"));
  ASSERT_EQ(said.size(), 1) << lines.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(said[0].startsWith(QStringLiteral("Memory holds 1 rembg worker of about ")))
      << said[0].toStdString();
  EXPECT_TRUE(said[0].endsWith(QStringLiteral(" MB: 1 photo at a time."))) << said[0].toStdString();
  EXPECT_EQ(warmTools->workers.capacity(), 1);
  EXPECT_EQ(warmTools->workers.idleCount(), 1) << "the others were ended";
}

// onnxruntime grows a lot over a session's first cuts and then levels off: such
// a worker is kept. One that keeps growing after that leaks, and is replaced,
// with a line that says so.
TEST_F(WarmBatchTest, AWorkerThatLevelsOffIsKeptAndOneThatKeepsGrowingIsReplaced) {
  const PythonRembg rembg(sandbox, QStringLiteral("rembg"));
  const ScopedEnvVar log("FAKE_REMBG_SESSION_LOG", rembg.sessionLog().toUtf8());
  sandbox.setPath({rembg.binFolder(), testsupport::realExiftoolFolder()});
  QStringList photos;
  for (int i = 0; i < 6; ++i) photos << photoOfWidth(QStringLiteral("%1.jpg").arg(i), 10);
  const struct {
    const char* name;
    const char* variable;
    const char* megabytes;
    int workers;
  } cases[] = {
      // From some 25 MB after the session to some 5 times that after two photos.
      {"grows over its first photos, then levels off", "FAKE_REMBG_WARMUP_MB", "60,40", 1},
      // Some 125 MB after two photos, and twice that by the fifth.
      {"keeps growing", "FAKE_REMBG_PHOTO_MB", "50", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QFile::remove(rembg.sessionLog());
    const ScopedEnvVar grows(c.variable, c.megabytes);
    StdoutCapture console;
    const auto outcome = run(photos, QStringLiteral("u2net"), 1);
    const QStringList lines = linesOf(console.take());
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->done, 6);
    EXPECT_EQ(pidsOf(rembg.sessions()).size(), c.workers);
    const QStringList said = linesHolding(lines, QStringLiteral("A rembg worker grew to "));
    EXPECT_EQ(said.size(), c.workers - 1) << lines.join(QLatin1Char('\n')).toStdString();
    for (const QString& line : said) {
      EXPECT_TRUE(
          line.endsWith(QStringLiteral(" MB it levelled off at: a new one takes its place.")))
          << line.toStdString();
    }
    warmTools->workers.endAll();
  }
}

// Each rembg gets its share of the processors, on either path, unless the
// user chose how many threads it takes.
TEST_F(WarmBatchTest, BothPathsGiveRembgTheSameThreads) {
  const PythonRembg rembg(sandbox, QStringLiteral("rembg"));
  sandbox.setPath({rembg.binFolder(), testsupport::realExiftoolFolder()});
  sandbox.writeFile(QStringLiteral("models/u2net.onnx"), "model bytes");
  const EightProcessors processors;
  const toolkit::ScopedSystemEnv system(processors);
  const QStringList photos = {photoOfWidth(QStringLiteral("a.jpg"), 10),
                              photoOfWidth(QStringLiteral("b.jpg"), 10)};
  const struct {
    const char* name;
    std::optional<QByteArray> users;  // OMP_NUM_THREADS as the user set it
    int bound;
    QString seen;
  } cases[] = {
      {"two at once", std::nullopt, 2, QStringLiteral("4")},
      {"more at once than processors", std::nullopt, 12, QStringLiteral("1")},
      {"the user's choice", QByteArray("3"), 2, QStringLiteral("3")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ScopedEnvVar users("OMP_NUM_THREADS", c.users);
    for (const bool warm : {true, false}) {
      SCOPED_TRACE(warm ? "warm" : "per photo");
      const QString threadsLog = sandbox.path(QStringLiteral("threads.log"));
      QFile::remove(threadsLog);
      const ScopedEnvVar log("FAKE_REMBG_THREADS_LOG", threadsLog.toUtf8());
      const auto outcome =
          run(photos, QStringLiteral("u2net"), c.bound,
              warm ? BatchTools::installed(warmTools, c.bound) : BatchTools::perPhoto());
      ASSERT_TRUE(outcome);
      EXPECT_EQ(outcome->done, 2);
      const QStringList seen = linesOf(bytesOf(threadsLog));
      ASSERT_FALSE(seen.isEmpty());
      for (const QString& threads : seen) EXPECT_EQ(threads, c.seen);
      warmTools->workers.endAll();
    }
  }
}

TEST_F(WarmBatchTest, AStopEndsTheWorkersAtWorkAndTheirPhotosCountAsStopped) {
  const PythonRembg rembg(sandbox, QStringLiteral("rembg"));
  const ScopedEnvVar log("FAKE_REMBG_SESSION_LOG", rembg.sessionLog().toUtf8());
  // Longer than the waits below, 30 and 10 seconds, so the run cannot end in time by finishing its
  // photos; only the stop can end it.
  const ScopedEnvVar slow("FAKE_REMBG_PHOTO_SECONDS", "60");
  sandbox.setPath({rembg.binFolder(), testsupport::realExiftoolFolder()});
  // The model's file is there already, so both photos start at once.
  sandbox.writeFile(QStringLiteral("models/u2net.onnx"), "model bytes");
  const QStringList photos = {photoOfWidth(QStringLiteral("a.jpg"), 10),
                              photoOfWidth(QStringLiteral("b.jpg"), 10)};
  std::optional<BatchOutcome> outcome;
  const std::shared_ptr<BatchStop> stop = startStoppableRun(photos, outcome);
  // Nothing wakes the loop while the workers sleep: a timer looks in.
  QTimer look;
  look.start(50);
  // Two sessions in the log mean that both workers have taken up their work, so the stop meets two
  // busy workers.
  ASSERT_TRUE(testsupport::pumpEventsUntil([&] { return rembg.sessions().size() == 2; },
                                           std::chrono::seconds(30)));
  stop->endRunning();
  ASSERT_TRUE(
      testsupport::pumpEventsUntil([&] { return outcome.has_value(); }, std::chrono::seconds(10)));
  EXPECT_EQ(outcome->stopped, 2);
  for (const qint64 pid : pidsOf(rembg.sessions())) EXPECT_TRUE(goneSoon(pid)) << pid;
  // The photos lie directly in the sandbox, so their results would go to its "u2net" folder. Even
  // the empty folder must not remain.
  EXPECT_FALSE(QDir(sandbox.path(QStringLiteral("u2net"))).exists())
      << "nothing of the stopped photos is left";
}

// A stop leaves no worker behind, not even one that had finished its photo
// and waited for the next.
TEST_F(WarmBatchTest, AStopEndsTheWorkersThatHadNothingToDoToo) {
  const PythonRembg rembg(sandbox, QStringLiteral("rembg"));
  const ScopedEnvVar log("FAKE_REMBG_SESSION_LOG", rembg.sessionLog().toUtf8());
  const ScopedEnvVar slow("FAKE_REMBG_SLOW_WIDTH", "20");
  sandbox.setPath({rembg.binFolder(), testsupport::realExiftoolFolder()});
  sandbox.writeFile(QStringLiteral("models/u2net.onnx"), "model bytes");
  const QStringList photos = {photoOfWidth(QStringLiteral("quick.jpg"), 10),
                              photoOfWidth(QStringLiteral("slow.jpg"), 20)};
  std::optional<BatchOutcome> outcome;
  const std::shared_ptr<BatchStop> stop = startStoppableRun(photos, outcome);
  QTimer look;
  look.start(50);
  ASSERT_TRUE(testsupport::pumpEventsUntil(
      [&] { return QFileInfo::exists(sandbox.path(QStringLiteral("u2net/quick.png"))); },
      std::chrono::seconds(30)));
  ASSERT_TRUE(testsupport::pumpEventsUntil([&] { return warmTools->workers.idleCount() == 1; },
                                           std::chrono::seconds(10)))
      << "the quick photo's worker waits for the next";
  stop->endRunning();
  ASSERT_TRUE(
      testsupport::pumpEventsUntil([&] { return outcome.has_value(); }, std::chrono::seconds(10)));
  EXPECT_EQ(outcome->stopped, 1);
  // Ended as the run ends, off the main thread.
  EXPECT_TRUE(testsupport::pumpEventsUntil([&] { return warmTools->workers.idleCount() == 0; },
                                           std::chrono::seconds(10)));
  ASSERT_EQ(pidsOf(rembg.sessions()).size(), 2);
  for (const qint64 pid : pidsOf(rembg.sessions())) EXPECT_TRUE(goneSoon(pid)) << pid;
}

}  // namespace
