#include "toolkit/foundation/child_process.h"

#include <gtest/gtest.h>
#include <QDir>

#include "tests/support/sandbox.h"
#include "tests/support/scoped_env.h"

namespace {

using testsupport::Sandbox;
using toolkit::runProcessSync;

TEST(ChildProcessTest, ArgumentsArriveAsSeparateEntriesWithoutAShell) {
  Sandbox sandbox;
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
  const QString previous = QDir::currentPath();
  QDir::setCurrent(sandbox.path());
  const auto outcome = runProcessSync({tool});
  QDir::setCurrent(previous);
  EXPECT_EQ(outcome.standardOutput, QStringLiteral("inherited|") + sandbox.path());
}

TEST(ChildProcessTest, KilledChildReportsFailure) {
  Sandbox sandbox;
  const QString tool = sandbox.writeExecutable(QStringLiteral("tool"), "#!/bin/sh\nkill -9 $$\n");
  EXPECT_NE(runProcessSync({tool}).exitCode, 0);
}

TEST(ChildProcessTest, ProgramsThatCannotStartRaise) {
  Sandbox sandbox;
  const QString notExecutable = sandbox.writeFile(QStringLiteral("plain"), "#!/bin/sh\n");
  for (const QStringList& command :
       {QStringList{}, QStringList{QString()}, QStringList{sandbox.path(QStringLiteral("missing"))},
        QStringList{notExecutable}}) {
    EXPECT_THROW(runProcessSync(command), toolkit::ProcessException)
        << command.join(u' ').toStdString();
  }
}

}  // namespace
