// The worker's message protocol over a kept child, with a small Python
// program in the real worker's place that answers as the test asks.
#include "app/src/warm/warm_worker.h"

#include <signal.h>

#include <gtest/gtest.h>
#include <QFile>
#include <QThread>
#include <chrono>
#include <memory>
#include <thread>

#include "tests/support/processes.h"
#include "tests/support/sandbox.h"
#include "tests/support/scoped_env.h"
#include "tests/support/stdout_capture.h"

namespace {

using namespace std::chrono_literals;
using testsupport::ScopedEnvVar;

// Speaks rembg_worker.py's protocol: NUL-ended fields over the socket whose
// number is its argument. STAND_IN_START says how it starts; the name of
// each photo says how it answers. Its work file holds the keywords that came
// with the photo, the threads and what its standard input gave.
constexpr const char* kStandIn = R"py(
import os, socket, subprocess, sys
channel = socket.socket(fileno=int(sys.argv[1]))
buffered = b""
def read(count):
    global buffered
    fields = []
    while len(fields) < count:
        end = buffered.find(b"\0")
        if end < 0:
            more = channel.recv(4096)
            if not more:
                return None
            buffered += more
            continue
        fields.append(buffered[:end].decode())
        buffered = buffered[end + 1:]
    return fields
def write(*fields):
    channel.sendall(b"".join(field.encode() + b"\0" for field in fields))
given = sys.stdin.read()
start = os.environ.get("STAND_IN_START", "ready")
if start == "exit":
    print("cannot go on", file=sys.stderr)
    sys.exit(3)
if start == "failed":
    write("failed", "ImportError: cannot import name 'InferenceSession'", "")
    sys.exit(0)
if start == "unusable":
    write("unusable", "rembg 2.0.0 has no new_session")
    sys.exit(0)
sleeper = subprocess.Popen(["sleep", "1000"])
with open(os.environ["STAND_IN_SLEEPER"], "w") as out:
    out.write(str(sleeper.pid))
write("ready", "2.0.86")
made = set()
while True:
    request = read(4)
    if request is None:
        break
    photo, work, model, keywords = request
    name = os.path.basename(photo)
    if name == "die":
        print("onnxruntime: segmentation fault in the model", file=sys.stderr, flush=True)
        os._exit(1)
    if name == "fail":
        print("some chatter", flush=True)
        write("failed", "ValueError: the photo is odd", "")
        continue
    with open(work, "w") as out:
        out.write(f"{keywords} {os.environ.get('OMP_NUM_THREADS')} [{given}]")
    write("done", "0" if model in made else "4096")
    made.add(model)
)py";

// What a run hands each photo: rembg i's keywords.
const QByteArray kKeywords = R"({"alpha_matting": false})";

class WarmWorkerTest : public testing::Test {
 protected:
  WarmWorkerSetup setup() const {
    return {.interpreter = QStringLiteral("/usr/bin/python3"),
            .options = {},
            .script = script,
            .threads = RembgThreads{.perProcess = 3}};
  }

  ToolResult<std::unique_ptr<WarmWorker>> start(const WarmWorkerSetup& with) {
    return WarmWorker::start(with, sandbox.path(QStringLiteral("worker.log")));
  }

  qint64 sleeper() const {
    QFile file(sandbox.path(QStringLiteral("sleeper")));
    return file.open(QIODevice::ReadOnly) ? file.readAll().toLongLong() : 0;
  }

  QByteArray workOf(const QString& name) const {
    QFile file(sandbox.path(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  testsupport::Sandbox sandbox;
  QString script = sandbox.writeFile(QStringLiteral("stand_in.py"), kStandIn);
  ScopedEnvVar sleeperFile{"STAND_IN_SLEEPER", sandbox.path(QStringLiteral("sleeper")).toUtf8()};
  ScopedEnvVar threads{"OMP_NUM_THREADS", std::nullopt};
};

TEST_F(WarmWorkerTest, AnswersEachCutAndEndsWithWhatItStarted) {
  testsupport::StdoutCapture console;
  ToolResult<std::unique_ptr<WarmWorker>> started = start(setup());
  ASSERT_TRUE(started.ok()) << started.failure().reason.toStdString();
  std::unique_ptr<WarmWorker> worker = std::move(started).take();
  // The last argument is the socket's number, ours and the worker's.
  const QByteArray printed = console.take();
  EXPECT_TRUE(printed.startsWith("[PROCESS] /usr/bin/python3 -B " + script.toUtf8() + ' '))
      << printed.toStdString();
  EXPECT_GT(printed.mid(printed.lastIndexOf(' ') + 1).trimmed().toInt(), 2);
  EXPECT_FALSE(QFile::exists(sandbox.path(QStringLiteral("worker.log"))))
      << "the file of what it prints has no name";

  const struct {
    const char* photo;
    const char* model;
    qint64 sessionBaseline;  // -1: a failure with `reason`
    QString reason;
  } cuts[] = {
      {"a", "u2net", 4096, {}},
      {"b", "u2net", 0, {}},
      {"fail", "u2net", -1, QStringLiteral("rembg failed: ValueError: the photo is odd")},
      {"c", "silueta", 4096, {}},
  };
  for (const auto& c : cuts) {
    SCOPED_TRACE(c.photo);
    const QString work = sandbox.path(QStringLiteral("work-") + QString::fromLatin1(c.photo));
    const ToolResult<WarmWorker::CutOut> cut = worker->cutOut(
        sandbox.path(QString::fromLatin1(c.photo)), work, QString::fromLatin1(c.model), kKeywords);
    if (c.sessionBaseline < 0) {
      ASSERT_FALSE(cut.ok());
      EXPECT_EQ(cut.failure().kind, ToolFailureKind::toolFailed);
      EXPECT_EQ(cut.failure().reason, c.reason);
    } else {
      ASSERT_TRUE(cut.ok()) << cut.failure().reason.toStdString();
      EXPECT_EQ(cut.value().sessionBaseline, c.sessionBaseline);
      EXPECT_EQ(workOf(QStringLiteral("work-") + QString::fromLatin1(c.photo)),
                R"({"alpha_matting": false} 3 [])")
          << "the keywords, the threads, and an empty standard input";
    }
    EXPECT_TRUE(worker->alive());
  }

  const qint64 pid = worker->pid();
  const qint64 itsOwn = sleeper();
  ASSERT_GT(itsOwn, 0);
  EXPECT_TRUE(worker->stillThere());
  worker.reset();
  EXPECT_NE(::kill(static_cast<pid_t>(pid), 0), 0) << "ended and reaped with the object";
  EXPECT_TRUE(testsupport::endsWithin(itsOwn, 5s)) << "what it started outlived it";
}

TEST_F(WarmWorkerTest, AWorkerThatDiesTellsItsLastLineAndAnswersNoMore) {
  ToolResult<std::unique_ptr<WarmWorker>> started = start(setup());
  ASSERT_TRUE(started.ok()) << started.failure().reason.toStdString();
  std::unique_ptr<WarmWorker> worker = std::move(started).take();
  const QString work = sandbox.path(QStringLiteral("work"));
  const QString died = QStringLiteral(
      "rembg's worker ended: onnxruntime: segmentation fault in "
      "the model");

  const ToolResult<WarmWorker::CutOut> cut =
      worker->cutOut(sandbox.path(QStringLiteral("die")), work, QStringLiteral("u2net"), kKeywords);
  ASSERT_FALSE(cut.ok());
  EXPECT_EQ(cut.failure().reason, died);
  EXPECT_FALSE(worker->alive());
  EXPECT_FALSE(worker->stillThere());
  // It ends (its socket closes a moment before its exit is through), but it
  // stays a zombie of ours until the object goes.
  EXPECT_TRUE(testsupport::endsWithin(worker->pid(), 5s));
  EXPECT_EQ(::kill(static_cast<pid_t>(worker->pid()), 0), 0);
  const ToolResult<WarmWorker::CutOut> after =
      worker->cutOut(sandbox.path(QStringLiteral("a")), work, QStringLiteral("u2net"), kKeywords);
  ASSERT_FALSE(after.ok());
  EXPECT_EQ(after.failure().reason, QStringLiteral("rembg's worker ended"))
      << "nothing new was printed";
}

TEST_F(WarmWorkerTest, AKeptWorkerKilledFromOutsideIsNoLongerThere) {
  ToolResult<std::unique_ptr<WarmWorker>> started = start(setup());
  ASSERT_TRUE(started.ok()) << started.failure().reason.toStdString();
  const std::unique_ptr<WarmWorker> worker = std::move(started).take();
  ASSERT_EQ(::kill(static_cast<pid_t>(worker->pid()), SIGKILL), 0);
  ASSERT_TRUE(testsupport::endsWithin(worker->pid(), 5s));
  EXPECT_FALSE(worker->stillThere());
  EXPECT_FALSE(worker->alive());
}

TEST_F(WarmWorkerTest, AWorkerThatCannotStartSaysWhy) {
  const struct {
    const char* name;
    const char* start;  // STAND_IN_START
    QString interpreter;
    ToolFailureKind kind;
    QString reason;
  } cases[] = {
      {"no interpreter", "ready", QStringLiteral("/nonexistent/python3"),
       ToolFailureKind::couldNotStart,
       QStringLiteral("cannot start /nonexistent/python3: No such file or directory")},
      {"ends as it starts",
       "exit",
       {},
       ToolFailureKind::toolFailed,
       QStringLiteral("rembg's worker ended as it started: cannot go on")},
      {"the import fails",
       "failed",
       {},
       ToolFailureKind::toolFailed,
       QStringLiteral("rembg cannot be imported: ImportError: cannot import name "
                      "'InferenceSession'")},
      {"an unusable library",
       "unusable",
       {},
       ToolFailureKind::toolFailed,
       QStringLiteral("rembg 2.0.0 has no new_session")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ScopedEnvVar how("STAND_IN_START", c.start);
    WarmWorkerSetup with = setup();
    if (!c.interpreter.isEmpty()) with.interpreter = c.interpreter;
    testsupport::StdoutCapture console;
    const ToolResult<std::unique_ptr<WarmWorker>> started = start(with);
    ASSERT_FALSE(started.ok());
    EXPECT_EQ(started.failure().kind, c.kind);
    EXPECT_EQ(started.failure().reason, c.reason);
    EXPECT_FALSE(QFile::exists(sandbox.path(QStringLiteral("worker.log"))));
  }
}

// One thread at a time: a worker goes to another thread only when handed
// over, as the pool does between photos.
TEST_F(WarmWorkerTest, AnotherThreadUsesAWorkerOnlyOnceItIsHandedOver) {
  ToolResult<std::unique_ptr<WarmWorker>> started = start(setup());
  ASSERT_TRUE(started.ok()) << started.failure().reason.toStdString();
  const std::unique_ptr<WarmWorker> worker = std::move(started).take();
  const auto cutOn = [&](const char* photo) {
    return worker->cutOut(sandbox.path(QString::fromLatin1(photo)),
                          sandbox.path(QStringLiteral("work")), QStringLiteral("u2net"), kKeywords);
  };
  ASSERT_TRUE(cutOn("a").ok());
  worker->handOver();
  bool done = false;
  std::thread([&] {
    done = cutOn("b").ok();
    worker->handOver();
  }).join();
  EXPECT_TRUE(done);
  EXPECT_TRUE(cutOn("c").ok());

  if (!toolkit::kSequenceChecks) GTEST_SKIP() << "this build does not check threads";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(std::thread([&] { (void)cutOn("d"); }).join(), "WarmWorker used on thread");
}

}  // namespace
