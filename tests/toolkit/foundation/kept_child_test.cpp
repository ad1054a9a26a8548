#include "toolkit/foundation/kept_child.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <chrono>

#include "toolkit/foundation/child_process.h"

namespace {

using namespace std::chrono_literals;
using toolkit::KeptChild;
using Stream = toolkit::KeptChild::Stream;

QStringList shell(const char* script) {
  return {QStringLiteral("/bin/sh"), QStringLiteral("-c"), QString::fromLatin1(script)};
}

// Whether `pid` is gone: no such process, or only its exit status is left.
bool ended(qint64 pid) {
  QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
  if (!stat.open(QIODevice::ReadOnly)) return true;
  const QByteArray fields = stat.readAll();
  return fields.mid(fields.lastIndexOf(')') + 2, 1) == "Z";
}

bool endsWithin(qint64 pid, std::chrono::milliseconds limit) {
  const auto until = std::chrono::steady_clock::now() + limit;
  while (!ended(pid)) {
    if (std::chrono::steady_clock::now() > until) return false;
    QThread::msleep(10);
  }
  return true;
}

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

TEST(KeptChildTest, EndingTheObjectEndsTheChild) {
  qint64 pid = 0;
  {
    KeptChild child({QStringLiteral("/bin/sleep"), QStringLiteral("1000")});
    pid = child.pid();
    EXPECT_FALSE(child.waitForEnd(50ms).has_value());
  }
  EXPECT_TRUE(ended(pid));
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
  EXPECT_FALSE(ended(pid)) << "the thread that started it has ended, the program has not";
  ::kill(static_cast<pid_t>(parent.processId()), SIGKILL);
  parent.waitForFinished(5000);
  EXPECT_TRUE(endsWithin(pid, 5s));
}

}  // namespace
