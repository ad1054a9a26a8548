#include "toolkit/foundation/kept_child.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <chrono>

#include "tests/support/processes.h"
#include "tests/support/sandbox.h"
#include "tests/support/scoped_env.h"
#include "toolkit/foundation/process_exception.h"

namespace {

using namespace std::chrono_literals;
using toolkit::KeptChild;
using Stream = toolkit::KeptChild::Stream;

QStringList shell(const char* script) {
  return {QStringLiteral("/bin/sh"), QStringLiteral("-c"), QString::fromLatin1(script)};
}

using testsupport::endsWithin;
using testsupport::hasEnded;

TEST(KeptChildTest, AnswersRequestAfterRequestOnBothStreams) {
  KeptChild child(shell("while read line; do echo \"out $line\"; echo \"err $line\" >&2; done"));
  for (const QByteArray& request : {QByteArray("one"), QByteArray("two words"), QByteArray("")}) {
    ASSERT_TRUE(child.write(request + '\n'));
    EXPECT_EQ(child.readLine(Stream::output), "out " + request);
    EXPECT_EQ(child.readLine(Stream::error), "err " + request);
  }
  child.closeInput();
  EXPECT_EQ(child.readLine(Stream::output), std::nullopt);
  EXPECT_EQ(child.waitForEnd(5s), 0);
}

// A child that fills one pipe before it writes the line waited for on the
// other must not hang either side.
TEST(KeptChildTest, WaitingOnOneStreamKeepsTheOtherFlowing) {
  KeptChild child(shell("head -c 1000000 /dev/zero | tr '\\0' x >&2; echo >&2; echo done"));
  EXPECT_EQ(child.readLine(Stream::output), "done");
  const std::optional<QByteArray> error = child.readLine(Stream::error);
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->size(), 1000000);
}

TEST(KeptChildTest, AChildThatEndedIsToldAndWritingToItRaisesNoSignal) {
  KeptChild child(shell("echo last words >&2; exit 3"));
  EXPECT_EQ(child.readLine(Stream::error), "last words");
  EXPECT_EQ(child.readLine(Stream::error), std::nullopt);
  EXPECT_EQ(child.waitForEnd(5s), 3);
  // Without care this raises SIGPIPE, which ends the test program.
  EXPECT_FALSE(child.write(QByteArray(100000, 'x')));
  EXPECT_EQ(child.exitStatus(), 3);
}

TEST(KeptChildTest, AProgramThatCannotStartThrows) {
  for (const QStringList& command : {QStringList{QStringLiteral("/nonexistent/tool")},
                                     QStringList{QStringLiteral("/etc")}, QStringList{QString()}}) {
    SCOPED_TRACE(command.join(QLatin1Char(' ')).toStdString());
    EXPECT_THROW(KeptChild{command}, toolkit::ProcessException);
  }
  EXPECT_THROW(KeptChild(shell("true"), {.outputFile = QStringLiteral("/nonexistent/child.log")}),
               toolkit::ProcessException);
}

// The child gets its three streams and nothing else of ours (a descriptor
// inherited by mistake would keep a pipe of the program's open), no signal
// blocked or ignored whatever the starting thread had, and a process group of
// its own.
TEST(KeptChildTest, StartsCleanInAGroupOfItsOwn) {
  const int leaked = ::open("/dev/null", O_RDONLY);  // without O_CLOEXEC on purpose
  ASSERT_GE(leaked, 0);
  sigset_t blocked;
  ::sigemptyset(&blocked);
  ::sigaddset(&blocked, SIGTERM);
  ::pthread_sigmask(SIG_BLOCK, &blocked, nullptr);
  struct sigaction ignore {
  }, previous{};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGHUP, &ignore, &previous);

  KeptChild child(
      // ls straight to standard output: a pipeline would have the shell hold
      // the pipe's descriptors while ls looks.
      shell("ls /proc/$$/fd; echo end; "
            "grep -E '^Sig(Blk|Ign)' /proc/$$/status | tr -s '\\t' ' '; "
            "echo pgid $(cut -d' ' -f5 /proc/$$/stat) pid $$"));

  ::sigaction(SIGHUP, &previous, nullptr);
  ::pthread_sigmask(SIG_UNBLOCK, &blocked, nullptr);
  ::close(leaked);
  QByteArrayList descriptors;
  for (std::optional<QByteArray> line = child.readLine(Stream::output); line && *line != "end";
       line = child.readLine(Stream::output))
    descriptors << *line;
  EXPECT_EQ(descriptors.join(' '), "0 1 2");
  EXPECT_EQ(child.readLine(Stream::output), "SigBlk: 0000000000000000");
  EXPECT_EQ(child.readLine(Stream::output), "SigIgn: 0000000000000000");
  EXPECT_EQ(child.readLine(Stream::output),
            QStringLiteral("pgid %1 pid %1").arg(child.pid()).toUtf8());
}

// What a worker that talks over a socket of its own needs: the socket under
// its number (and still no other descriptor of ours), what it prints in a
// file, variables of its own, and its own children ended with it.
TEST(KeptChildTest, OptionsPassADescriptorAppendToAFileSetVariablesAndEndTheGroup) {
  testsupport::Sandbox sandbox;
  const QString log = sandbox.writeFile(QStringLiteral("child.log"), "kept from before\n");
  int pair[2];
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair), 0);
  const int leaked = ::open("/dev/null", O_RDONLY);  // without O_CLOEXEC on purpose
  ASSERT_GE(leaked, 0);
  const testsupport::ScopedEnvVar inherited("ZR_KEPT_INHERITED", "ours");
  const testsupport::ScopedEnvVar replaced("ZR_KEPT_REPLACED", "ours");
  qint64 grandchild = 0;
  {
    KeptChild child(
        // $0 of `sh -c` is the first word after the script: the descriptor.
        shell("ls -v /proc/$$/fd; echo \"$ZR_KEPT_INHERITED $ZR_KEPT_REPLACED $ZR_KEPT_ADDED\"; "
              "echo on error >&2; sleep 1000 & echo $! >&$0; echo sent >&$0; wait")
            << QString::number(pair[1]),
        {.passedDescriptor = pair[1],
         .outputFile = log,
         .environment = {{QStringLiteral("ZR_KEPT_REPLACED"), QStringLiteral("its own")},
                         {QStringLiteral("ZR_KEPT_ADDED"), QStringLiteral("added")}},
         .endsWholeGroup = true});
    ::close(pair[1]);
    ::close(leaked);
    EXPECT_EQ(child.readLine(Stream::output), std::nullopt) << "its output goes to the file";
    QByteArray received;
    while (!received.endsWith("sent\n")) {
      char chunk[64];
      const ssize_t got = ::read(pair[0], chunk, sizeof chunk);
      ASSERT_GT(got, 0) << "the socket ended before the child wrote on it";
      received.append(chunk, got);
    }
    grandchild = received.split('\n').first().toLongLong();
    ASSERT_GT(grandchild, 0);
    EXPECT_FALSE(hasEnded(grandchild));
  }
  EXPECT_TRUE(endsWithin(grandchild, 5s)) << "the child's own child outlived it";
  ::close(pair[0]);
  QFile file(log);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), QStringLiteral("kept from before\n0\n1\n2\n%1\nours its own added\n"
                                           "on error\n")
                                .arg(pair[1])
                                .toUtf8());
}

// Without the option only the child itself ends: what it started goes on
// (a kept exiftool's children are its own business).
TEST(KeptChildTest, WithoutTheGroupOptionOnlyTheChildEnds) {
  qint64 grandchild = 0;
  {
    KeptChild child(shell("sleep 1000 & echo $!; wait"));
    const std::optional<QByteArray> line = child.readLine(Stream::output);
    ASSERT_TRUE(line.has_value());
    grandchild = line->toLongLong();
    ASSERT_GT(grandchild, 0);
  }
  QThread::msleep(100);
  EXPECT_FALSE(hasEnded(grandchild));
  ::kill(static_cast<pid_t>(grandchild), SIGKILL);
}

// A child that ends on its own stays a zombie, its process id its own, until
// its owner sees it end or lets it go; nobody else reaps it.
TEST(KeptChildTest, AChildThatEndsOnItsOwnIsReapedByItsOwner) {
  qint64 pid = 0;
  {
    KeptChild child(shell("exit 4"));
    pid = child.pid();
    ASSERT_TRUE(endsWithin(pid, 5s));
    QThread::msleep(50);
    EXPECT_EQ(::kill(static_cast<pid_t>(pid), 0), 0) << "reaped before its owner looked";
  }
  EXPECT_NE(::kill(static_cast<pid_t>(pid), 0), 0) << "its owner went without reaping it";
}

TEST(KeptChildTest, EndingTheObjectEndsTheChild) {
  qint64 pid = 0;
  {
    KeptChild child({QStringLiteral("/bin/sleep"), QStringLiteral("1000")});
    pid = child.pid();
    EXPECT_FALSE(child.waitForEnd(50ms).has_value());
  }
  EXPECT_TRUE(hasEnded(pid));
}

// kill() sends the end at once and leaves the reaping to the owner's end, so
// that several children end side by side.
TEST(KeptChildTest, KillEndsTheChildAtOnceAndItsOwnerReapsIt) {
  qint64 pid = 0;
  {
    KeptChild child({QStringLiteral("/bin/sleep"), QStringLiteral("1000")});
    pid = child.pid();
    child.kill();
    EXPECT_TRUE(endsWithin(pid, 5s));
    EXPECT_EQ(::kill(static_cast<pid_t>(pid), 0), 0) << "a zombie until its owner goes";
    child.kill();  // again: still its own process id, nobody else's
  }
  EXPECT_NE(::kill(static_cast<pid_t>(pid), 0), 0);
}

// The kernel ends a kept child with the program, even one killed outright,
// and not with the thread that asked for it.
TEST(KeptChildTest, NeverOutlivesTheProgramThatKilledOutright) {
  QProcess parent;
  parent.start(QStringLiteral(ZR_KEPT_CHILD_PARENT),
               {QStringLiteral("/bin/sleep"), QStringLiteral("1000")});
  ASSERT_TRUE(parent.waitForReadyRead(10000));
  bool isNumber = false;
  const qint64 pid = parent.readLine().trimmed().toLongLong(&isNumber);
  ASSERT_TRUE(isNumber);

  QThread::msleep(200);
  EXPECT_FALSE(hasEnded(pid)) << "the thread that started it has ended, the program has not";
  ::kill(static_cast<pid_t>(parent.processId()), SIGKILL);
  parent.waitForFinished(5000);
  EXPECT_TRUE(endsWithin(pid, 5s));
}

}  // namespace
