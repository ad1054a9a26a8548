#include "toolkit/foundation/child_process.h"

#include <unistd.h>

#include <gtest/gtest.h>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <functional>
#include <memory>
#include <thread>

#include "tests/support/sandbox.h"
#include "tests/support/scoped_env.h"

namespace {

using testsupport::Sandbox;
using toolkit::runProcessSync;

TEST(ChildProcessTest, ArgumentsArriveAsSeparateEntriesWithoutAShell) {
  Sandbox sandbox;
  // The brackets keep argument borders visible: an empty argument prints as [], and one split at a
  // space would show as two pairs.
  const QString echoArgs = sandbox.writeExecutable(
      QStringLiteral("args"), "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]' \"$a\"; done\n");
  const QStringList arguments = {QStringLiteral("two words"), QStringLiteral("$(echo no)"),
                                 QStringLiteral("`echo no`"), QStringLiteral("'\""),
                                 QStringLiteral("-n"),        QString(),
                                 QStringLiteral("é写")};
  const auto outcome = runProcessSync(QStringList{echoArgs} + arguments);
  EXPECT_EQ(outcome.exitCode, 0);
  EXPECT_EQ(outcome.standardOutput,
            QStringLiteral("[two words][$(echo no)][`echo no`]['\"][-n][][é写]"));
}

TEST(ChildProcessTest, CollectsBothStreamsAndTheExitCode) {
  Sandbox sandbox;
  const QString tool = sandbox.writeExecutable(
      QStringLiteral("tool"), "#!/bin/sh\necho out; echo err >&2; echo more; exit 7\n");
  // The script writes to the two streams in turn, so the checks also show that neither leaks into
  // the other.
  const auto outcome = runProcessSync({tool});
  EXPECT_EQ(outcome.exitCode, 7);
  EXPECT_EQ(outcome.standardOutput, QStringLiteral("out\nmore\n"));
  EXPECT_EQ(outcome.standardError, QStringLiteral("err\n"));
}

TEST(ChildProcessTest, LargeOutputIsCollectedInFull) {
  Sandbox sandbox;
  // 2 MB, well past any pipe buffer: a child that blocks on a full pipe would hang here.
  const QString tool = sandbox.writeExecutable(
      QStringLiteral("tool"),
      "#!/bin/sh\n/usr/bin/head -c 2000000 /dev/zero | /usr/bin/tr '\\0' x\n");
  EXPECT_EQ(runProcessSync({tool}).standardOutput.size(), 2'000'000);
}

TEST(ChildProcessTest, InheritsEnvironmentAndWorkingDirectory) {
  Sandbox sandbox;
  const QString tool = sandbox.writeExecutable(
      QStringLiteral("tool"), "#!/bin/sh\nprintf '%s|%s' \"$ZR_PROBE\" \"$PWD\"\n");
  testsupport::ScopedEnvVar probe("ZR_PROBE", "inherited");
  // The working directory belongs to the whole process, so it is put back before the next test can
  // see it.
  const QString previous = QDir::currentPath();
  QDir::setCurrent(sandbox.path());
  const auto outcome = runProcessSync({tool});
  QDir::setCurrent(previous);
  EXPECT_EQ(outcome.standardOutput, QStringLiteral("inherited|") + sandbox.path());
}

TEST(ChildProcessTest, VariablesGivenAreSetOnTopOfTheInheritedEnvironment) {
  Sandbox sandbox;
  const QString tool = sandbox.writeExecutable(
      QStringLiteral("tool"), "#!/bin/sh\nprintf '%s|%s' \"$ZR_PROBE\" \"$ZR_OTHER\"\n");
  testsupport::ScopedEnvVar probe("ZR_PROBE", "ours");
  testsupport::ScopedEnvVar other("ZR_OTHER", "inherited");
  const auto outcome =
      runProcessSync({tool}, {{QStringLiteral("ZR_PROBE"), QStringLiteral("set")}});
  EXPECT_EQ(outcome.standardOutput, QStringLiteral("set|inherited"));
  EXPECT_EQ(qgetenv("ZR_PROBE"), QByteArray("ours")) << "our own environment stays";
}

TEST(ChildProcessTest, KilledChildReportsFailure) {
  Sandbox sandbox;
  // $$ is the shell's own pid, so the child dies by a signal and has no exit code of its own to
  // report.
  const QString tool = sandbox.writeExecutable(QStringLiteral("tool"), "#!/bin/sh\nkill -9 $$\n");
  EXPECT_NE(runProcessSync({tool}).exitCode, 0);
}

TEST(ChildProcessTest, ProgramsThatCannotStartRaise) {
  Sandbox sandbox;
  const QString notExecutable = sandbox.writeFile(QStringLiteral("plain"), "#!/bin/sh\n");
  // In order: no command at all, an empty program name, a path that does not exist, and a file
  // without execute permission.
  for (const QStringList& command :
       {QStringList{}, QStringList{QString()}, QStringList{sandbox.path(QStringLiteral("missing"))},
        QStringList{notExecutable}}) {
    EXPECT_THROW(runProcessSync(command), toolkit::ProcessException)
        << command.join(u' ').toStdString();
  }
}

// A child that writes its grandchild's pid, then waits on it; the grandchild
// ignores SIGTERM when `stubborn`.
QString sleeper(const Sandbox& sandbox, const QString& name, bool stubborn) {
  QByteArray script = "#!/bin/sh\n";
  // An ignored signal stays ignored in programs started afterwards, so the trap must precede the
  // sleep to cover both the shell and its child.
  if (stubborn) script += "trap '' TERM\n";
  // The pid goes to a file beside the script, as $0 is its path: script "a" writes "a.grandchild".
  script += "/bin/sleep 60 &\necho $! > \"$0.grandchild\"\nwait\n";
  return sandbox.writeExecutable(name, script);
}

bool alive(const QString& pidFile) {
  QFile file(pidFile);
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QByteArray pid = file.readAll().trimmed();
  // The stat line reads like "123 (sleep) Z 1 ...", with the state after the name in parentheses.
  // The pid may be empty when the shell has created the file but not yet written it; "/proc//stat"
  // would then open the system-wide file, hence the check for an empty pid.
  QFile stat(QStringLiteral("/proc/") + QString::fromLatin1(pid) + QStringLiteral("/stat"));
  // A zombie is gone for this purpose.
  return !pid.isEmpty() && stat.open(QIODevice::ReadOnly) && !stat.readAll().contains(") Z ");
}

// Starts `command` on a thread of its own, in `group`.
std::thread startIn(std::shared_ptr<toolkit::ChildProcessGroup> group, QString command,
                    toolkit::ProcessOutcome& outcome) {
  // The group is shared by copy, but `outcome` is the caller's: it must outlive the thread and be
  // read only after join().
  return std::thread([group, command, &outcome] {
    const toolkit::ChildProcessScope scope(group);
    outcome = runProcessSync({command});
  });
}

bool waitFor(const std::function<bool()>& condition) {
  // Polls every 10 ms for up to 10 s, then asks once more so that a change during the last sleep
  // still counts.
  const QDeadlineTimer deadline(10000);
  while (!condition() && !deadline.hasExpired()) QThread::msleep(10);
  return condition();
}

TEST(ChildProcessGroupTest, EndingAGroupEndsItsChildrenAndTheirsAndNoOneElses) {
  Sandbox sandbox;
  const auto mine = std::make_shared<toolkit::ChildProcessGroup>();
  const auto others = std::make_shared<toolkit::ChildProcessGroup>();
  toolkit::ProcessOutcome mineOutcome;
  toolkit::ProcessOutcome othersOutcome;
  const QString a = sleeper(sandbox, QStringLiteral("a"), false);
  const QString b = sleeper(sandbox, QStringLiteral("b"), false);
  std::thread first = startIn(mine, a, mineOutcome);
  std::thread second = startIn(others, b, othersOutcome);
  // Both grandchildren must be running first, or ending the group could hit a script that has not
  // started its sleep yet.
  ASSERT_TRUE(waitFor([&] {
    return alive(a + QStringLiteral(".grandchild")) && alive(b + QStringLiteral(".grandchild"));
  }));
  EXPECT_EQ(mine->running(), 1);

  // The count is of children started through the group: the shell and its sleep are two processes
  // but count as 1.
  EXPECT_EQ(mine->terminate(), 1);
  first.join();
  EXPECT_TRUE(mineOutcome.endedOnRequest);
  EXPECT_NE(mineOutcome.exitCode, 0);
  // Polled, because the grandchild may take a moment longer to disappear than the child that was
  // joined.
  EXPECT_TRUE(waitFor([&] { return !alive(a + QStringLiteral(".grandchild")); }))
      << "the child's own child was left running";
  EXPECT_EQ(mine->running(), 0);
  EXPECT_TRUE(alive(b + QStringLiteral(".grandchild"))) << "another group's child was ended";
  EXPECT_EQ(others->running(), 1);

  // Ends the second tree too; otherwise its join would wait for the 60 s sleep.
  others->terminate();
  second.join();
  EXPECT_TRUE(othersOutcome.endedOnRequest);
}

TEST(ChildProcessGroupTest, AChildThatIgnoresTheRequestIsKilled) {
  Sandbox sandbox;
  const auto group = std::make_shared<toolkit::ChildProcessGroup>();
  toolkit::ProcessOutcome outcome;
  const QString stubborn = sleeper(sandbox, QStringLiteral("stubborn"), true);
  std::thread running = startIn(group, stubborn, outcome);
  ASSERT_TRUE(waitFor([&] { return alive(stubborn + QStringLiteral(".grandchild")); }));
  group->terminate();
  // Gives SIGTERM time to take effect, so that the next check shows it was ignored and not merely
  // late.
  QThread::msleep(300);
  EXPECT_TRUE(alive(stubborn + QStringLiteral(".grandchild"))) << "it was to ignore SIGTERM";
  // SIGKILL cannot be trapped. The result of 1 also shows that the child was still counted in the
  // group after the earlier request.
  EXPECT_EQ(group->kill(), 1);
  running.join();
  EXPECT_TRUE(outcome.endedOnRequest);
  EXPECT_TRUE(waitFor([&] { return !alive(stubborn + QStringLiteral(".grandchild")); }));
}

TEST(ChildProcessGroupTest, WithoutAScopeAChildJoinsNoGroup) {
  const auto group = std::make_shared<toolkit::ChildProcessGroup>();
  {
    const toolkit::ChildProcessScope scope(group);
    {
      // The inner null scope covers the outer one while it lives, so the child is started outside
      // `group`.
      const toolkit::ChildProcessScope none(nullptr);
      EXPECT_EQ(runProcessSync({QStringLiteral("/bin/true")}).exitCode, 0);
    }
  }
  // runProcessSync has already returned, so these zeros show an empty group, with nothing left for
  // terminate() to end.
  EXPECT_EQ(group->running(), 0);
  EXPECT_EQ(group->terminate(), 0);
}

// A child started by other means joins a group for as long as its
// membership lives: a throw in between leaves no pid behind for a later stop
// to signal, and leave() tells whether the group asked it to end.
TEST(ChildProcessGroupTest, AMembershipHoldsAChildInTheGroupUntilItGoes) {
  const auto group = std::make_shared<toolkit::ChildProcessGroup>();
  QProcess child;
  child.setChildProcessModifier([] { ::setpgid(0, 0); });
  child.start(QStringLiteral("/bin/sleep"), {QStringLiteral("1000")});
  ASSERT_TRUE(child.waitForStarted());
  try {
    const toolkit::GroupMembership membership(group, child.processId());
    EXPECT_EQ(group->running(), 1);
    throw std::runtime_error("the work went wrong");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(group->running(), 0);
  EXPECT_EQ(group->terminate(), 0) << "the group signalled a child it no longer holds";
  EXPECT_EQ(child.state(), QProcess::Running);
  EXPECT_FALSE(toolkit::GroupMembership(group, child.processId()).leave())
      << "nobody asked it to end";
  EXPECT_FALSE(toolkit::GroupMembership(nullptr, child.processId()).leave());

  toolkit::GroupMembership membership(group, child.processId());
  EXPECT_EQ(group->terminate(), 1);
  EXPECT_TRUE(child.waitForFinished(5000));
  EXPECT_TRUE(membership.leave());
  EXPECT_FALSE(membership.leave()) << "it left once";
  EXPECT_EQ(group->running(), 0);
}

}  // namespace
