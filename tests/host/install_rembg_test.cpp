// scripts/install_rembg, which scripts/run calls before starting the
// program: rembg is installed with pipx only when it is missing, and a
// package index that does not answer costs a few seconds and one line, never
// the start of the program. The index is made unreachable on purpose (a
// closed local port), so the test never downloads anything.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>

#include "tests/host/running_cutwell.h"
#include "tests/support/fake_rembg.h"
#include "tests/support/install_hints.h"
#include "tests/support/qt_printers.h"

namespace {

struct Finished {
  int exitCode = -1;
  QByteArray out;
  qint64 milliseconds = 0;
};

// The script with its home in the sandbox and only `path` as PATH.
Finished installRembg(const testsupport::Sandbox& sandbox, const QString& path) {
  QProcess script;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("HOME"), sandbox.makeDir(QStringLiteral("home")));
  env.insert(QStringLiteral("PATH"), path);
  env.insert(QStringLiteral("PIP_INDEX_URL"), QStringLiteral("http://127.0.0.1:9/simple"));
  script.setProcessEnvironment(env);
  script.setProcessChannelMode(QProcess::MergedChannels);
  QElapsedTimer clock;
  clock.start();
  script.start(QStringLiteral(ZR_SOURCE_DIR "/scripts/install_rembg"), {});
  if (!script.waitForFinished(120000)) return {};
  return {script.exitCode(), script.readAll(), clock.elapsed()};
}

TEST(InstallRembgTest, NothingIsDoneWhenRembgIsThere) {
  testsupport::Sandbox sandbox;
  testsupport::FakeRembg rembg(sandbox, QStringLiteral("tools"));
  // pipx on the PATH, but it must not be asked.
  const Finished run = installRembg(sandbox, rembg.folder() + QStringLiteral(":/usr/bin:/bin"));
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out, QByteArray());
  EXPECT_FALSE(QDir(sandbox.path(QStringLiteral("home/.local/pipx"))).exists());
}

TEST(InstallRembgTest, AnUnreachableIndexCostsOneLineAndTheProgramStillStartsWithTheHints) {
  if (QStandardPaths::findExecutable(QStringLiteral("pipx")).isEmpty())
    GTEST_SKIP() << "no pipx: run scripts/setup";
  testsupport::Sandbox sandbox;
  const Finished run = installRembg(sandbox, QStringLiteral("/usr/bin:/bin"));
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out.count('\n'), 1) << run.out.toStdString();
  EXPECT_TRUE(run.out.contains("could not install rembg")) << run.out.toStdString();
  EXPECT_LT(run.milliseconds, 30000) << "gave up in seconds, without long retries";
  EXPECT_FALSE(QFileInfo::exists(sandbox.path(QStringLiteral("home/.local/bin/rembg"))));

  // What scripts/run starts next: the program, which tells how to install rembg.
  testsupport::RunningCutwell cutwell(QStringLiteral(ZR_CUTWELL), sandbox,
                                      QStringLiteral("/usr/bin:/bin"));
  const QJsonObject state = cutwell.waitForState([](const QJsonObject& s) {
    return testsupport::allTexts(s).contains(testsupport::kRembgInstallLine);
  });
  EXPECT_TRUE(testsupport::allTexts(state).contains(testsupport::kRembgInstallLine))
      << testsupport::allTexts(state).toStdString();
}

}  // namespace
