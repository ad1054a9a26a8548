// The pool of warm workers on its own: leases, replacement, memory and
// endAll, with workers started by a factory of the test's, which runs a small
// Python program that speaks the workers' protocol and cuts nothing.
#include "app/src/warm/warm_worker_pool.h"

#include <gtest/gtest.h>
#include <QTimer>
#include <csignal>
#include <fstream>
#include <string>

#include "tests/support/event_pump.h"
#include "tests/support/sandbox.h"

namespace {

// Answers "ready", then "done" to each request, writing a byte to its work
// file; its first answer tells that it made its session.
constexpr char kWorker[] = R"(import socket, sys
channel = socket.socket(fileno=int(sys.argv[-1]))
channel.sendall(b"ready\0stand-in\0")
buffered, first = b"", True
while True:
    more = channel.recv(65536)
    if not more:
        break
    buffered += more
    while buffered.count(b"\0") >= 4:
        photo, work, model, keywords, buffered = buffered.split(b"\0", 4)
        open(work, "wb").write(b"x")
        channel.sendall(b"done\0" + (b"1" if first else b"0") + b"\0")
        first = False
)";

bool goneSoon(qint64 pid) {
  return testsupport::pumpEventsUntil([pid] { return ::kill(static_cast<pid_t>(pid), 0) != 0; },
                                      std::chrono::seconds(5));
}

class WarmWorkerPoolTest : public testing::Test {
 protected:
  WarmWorkerPool::Seams seams() {
    return {.startWorker =
                [this](const WarmWorkerSetup& setup, int number) {
                  ++starts;
                  if (!refusal.isEmpty()) {
                    return ToolResult<std::unique_ptr<WarmWorker>>(
                        ToolFailure{ToolFailureKind::couldNotStart, refusal});
                  }
                  return WarmWorker::start(
                      setup, sandbox.path(QStringLiteral("worker-%1.log").arg(number)));
                },
            .availableMemory = [this] { return available; }};
  }

  WarmWorkerSetup setup(int threads = 1) const {
    return {.interpreter = QStringLiteral("/usr/bin/python3"),
            .options = {},
            .script = script,
            .threads = RembgThreads::forPhotosAtOnce(threads)};
  }

  // A photo cut on `lease`'s worker, as a job does.
  void cut(WarmWorkerPool::Lease& lease) {
    const ToolResult<WarmWorker::CutOut> answer =
        lease->cutOut(QStringLiteral("photo.jpg"), sandbox.path(QStringLiteral("work.png")),
                      QStringLiteral("u2net"), QByteArrayLiteral("{}"));
    ASSERT_TRUE(answer) << answer.failure().reason.toStdString();
    lease.photoDone(answer.value().sessionBaseline > 0);
  }

  void SetUp() override { look.start(10); }

  // Keeps the event loop waking while a test waits for a process.
  QTimer look;
  testsupport::Sandbox sandbox;
  const QString script = sandbox.writeFile(QStringLiteral("worker.py"), kWorker);
  QString refusal;
  qint64 available = qint64(8) * 1024 * 1024 * 1024;
  int starts = 0;
};

TEST_F(WarmWorkerPoolTest, ALeaseGivesItsWorkerBackOnceAndTheNextPhotoTakesIt) {
  WarmWorkerPool pool(seams());
  qint64 pid = 0;
  {
    ToolResult<WarmWorkerPool::Lease> taken = pool.take(setup());
    ASSERT_TRUE(taken);
    WarmWorkerPool::Lease lease = std::move(taken).take();
    pid = lease->pid();
    WarmWorkerPool::Lease moved = std::move(lease);
    cut(moved);
    EXPECT_EQ(pool.idleCount(), 0);
  }
  EXPECT_EQ(pool.idleCount(), 1) << "given back once, by the lease that held it";

  ToolResult<WarmWorkerPool::Lease> again = pool.take(setup());
  ASSERT_TRUE(again);
  EXPECT_EQ(again.value()->pid(), pid);
  ToolResult<WarmWorkerPool::Lease> second = pool.take(setup());
  ASSERT_TRUE(second);
  EXPECT_NE(second.value()->pid(), pid) << "a photo at once with it gets a worker of its own";
  EXPECT_EQ(starts, 2);
  second.value().giveBack();
  EXPECT_EQ(pool.idleCount(), 1);
  second.value().giveBack();
  EXPECT_EQ(pool.idleCount(), 1) << "a second give-back does nothing";
}

TEST_F(WarmWorkerPoolTest, AWorkerThatCannotStartIsAFailureAndTheNextTakeTriesAgain) {
  WarmWorkerPool pool(seams());
  refusal = QStringLiteral("rembg cannot be imported");
  const ToolResult<WarmWorkerPool::Lease> refused = pool.take(setup());
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.failure().kind, ToolFailureKind::couldNotStart);
  EXPECT_EQ(refused.failure().reason, refusal);
  refusal.clear();
  EXPECT_TRUE(pool.take(setup()));
  EXPECT_EQ(starts, 2);
}

TEST_F(WarmWorkerPoolTest, AGoneWorkerOrOneOfAnotherSetupIsReplaced) {
  WarmWorkerPool pool(seams());
  qint64 killed = 0;
  {
    ToolResult<WarmWorkerPool::Lease> taken = pool.take(setup());
    ASSERT_TRUE(taken);
    killed = taken.value()->pid();
  }
  ::kill(static_cast<pid_t>(killed), SIGKILL);
  // Dead (a zombie, until the pool reaps it), its socket closed.
  ASSERT_TRUE(testsupport::pumpEventsUntil(
      [&] {
        std::ifstream stat("/proc/" + std::to_string(killed) + "/stat");
        std::string line;
        return !std::getline(stat, line) || line.find(") Z ") != std::string::npos;
      },
      std::chrono::seconds(5)));
  qint64 replacement = 0;
  {
    ToolResult<WarmWorkerPool::Lease> taken = pool.take(setup());
    ASSERT_TRUE(taken);
    replacement = taken.value()->pid();
    EXPECT_NE(replacement, killed) << "one that ended while it waited is not handed out";
  }
  {
    ToolResult<WarmWorkerPool::Lease> other = pool.take(setup(2));
    ASSERT_TRUE(other);
    EXPECT_NE(other.value()->pid(), replacement);
  }
  EXPECT_TRUE(goneSoon(replacement)) << "a worker of another share of the processors made room";
  EXPECT_EQ(pool.idleCount(), 1);
}

TEST_F(WarmWorkerPoolTest, MemoryForOneWorkerKeepsOneAndSaysSoInItsCapacity) {
  available = 0;  // nothing beyond what the workers hold: 70 % of it holds one
  WarmWorkerPool pool(seams());
  ToolResult<WarmWorkerPool::Lease> first = pool.take(setup());
  ToolResult<WarmWorkerPool::Lease> second = pool.take(setup());
  ASSERT_TRUE(first && second);
  const qint64 firstPid = first.value()->pid();
  const qint64 secondPid = second.value()->pid();
  for (int photo = 0; photo < 2; ++photo) cut(first.value());
  // Measured as it comes back, its size having levelled off: with two
  // running, it is the one beyond what memory holds.
  first.value().giveBack();
  EXPECT_GT(pool.workerBytes(), 0);
  EXPECT_EQ(pool.capacity(), 1);
  EXPECT_EQ(pool.idleCount(), 0);
  EXPECT_TRUE(goneSoon(firstPid));
  second.value().giveBack();
  EXPECT_EQ(pool.idleCount(), 1) << "one is kept";
  ToolResult<WarmWorkerPool::Lease> again = pool.take(setup());
  ASSERT_TRUE(again);
  EXPECT_EQ(again.value()->pid(), secondPid);
}

TEST_F(WarmWorkerPoolTest, EndAllEndsTheIdleAtOnceAndThoseAtWorkWhenTheyComeBack) {
  WarmWorkerPool pool(seams());
  ToolResult<WarmWorkerPool::Lease> idle = pool.take(setup());
  ToolResult<WarmWorkerPool::Lease> busy = pool.take(setup());
  ASSERT_TRUE(idle && busy);
  const qint64 idlePid = idle.value()->pid();
  const qint64 busyPid = busy.value()->pid();
  idle.value().giveBack();
  pool.endAll();
  EXPECT_EQ(pool.idleCount(), 0);
  EXPECT_TRUE(goneSoon(idlePid));
  EXPECT_EQ(::kill(static_cast<pid_t>(busyPid), 0), 0) << "the one at work goes on";
  busy.value().giveBack();
  EXPECT_EQ(pool.idleCount(), 0) << "started before endAll: not kept";
  EXPECT_TRUE(goneSoon(busyPid));
}

}  // namespace
