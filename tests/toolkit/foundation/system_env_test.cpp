/*
 * Checks how folders are picked from the XDG environment variables and how symbolic links are
 * created. Each test builds real files in a Sandbox, and the folder tests set variables through
 * ScopedEnvVar before asking SystemEnv::current() for its answer. The variables have to be set
 * before that question, and the scoped objects must stay alive until it is answered.
 */
#include "toolkit/foundation/system_env.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QFileInfo>

#include "tests/support/sandbox.h"
#include "tests/support/scoped_env.h"

namespace {

using testsupport::Sandbox;
using testsupport::ScopedEnvVar;

// The runtime folder is taken only when it is an absolute, existing folder
// that nobody else may enter; otherwise the cache folder stands in.
TEST(SystemEnvTest, RuntimeFolderIsTakenOnlyWhenItIsPrivate) {
  Sandbox sandbox;
  const QString cache = sandbox.makeDir(QStringLiteral("cache"));
  const QString private_ = sandbox.makeDir(QStringLiteral("private"));
  // Set explicitly because the mode a new folder starts with depends on the process umask.
  QFile::setPermissions(private_,
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  const QString open = sandbox.makeDir(QStringLiteral("open"));
  // Others may read and enter this folder, which is enough to disqualify it although the owner has
  // full access.
  QFile::setPermissions(open, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                  QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                  QFileDevice::ExeOther);
  const QString file = sandbox.writeFile(QStringLiteral("file"));
  ScopedEnvVar cacheHome("XDG_CACHE_HOME", cache.toUtf8());

  const struct {
    std::optional<QByteArray> runtime;
    QString expected;
  } cases[] = {
      {private_.toUtf8(), private_},  {open.toUtf8(), cache},
      {file.toUtf8(), cache},         {sandbox.path(QStringLiteral("missing")).toUtf8(), cache},
      {QByteArray("private"), cache}, {QByteArray(), cache},
      {std::nullopt, cache},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.runtime.value_or("(unset)").toStdString());
    // Lives for one iteration. The cases expect different folders within one process, so an answer
    // remembered from the first would fail the later ones.
    ScopedEnvVar runtime("XDG_RUNTIME_DIR", c.runtime);
    EXPECT_EQ(toolkit::SystemEnv::current().userRuntimeFolder(), c.expected);
  }
}

TEST(SystemEnvTest, ConfigFolderFollowsTheXdgConvention) {
  Sandbox sandbox;
  const QString config = sandbox.makeDir(QStringLiteral("config"));
  // The fallback is built from HOME, so that is pointed into the sandbox. This test does not
  // create the home folder, and the path under it is still expected back.
  ScopedEnvVar home("HOME", sandbox.path(QStringLiteral("home")).toUtf8());
  const struct {
    std::optional<QByteArray> configHome;
    QString expected;
  } cases[] = {
      {config.toUtf8(), config},
      // A relative setting is ignored, as the convention says.
      {QByteArray("config"), sandbox.path(QStringLiteral("home/.config"))},
      {std::nullopt, sandbox.path(QStringLiteral("home/.config"))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.configHome.value_or("(unset)").toStdString());
    ScopedEnvVar configHome("XDG_CONFIG_HOME", c.configHome);
    EXPECT_EQ(toolkit::SystemEnv::current().userConfigFolder(), c.expected);
  }
}

TEST(SystemEnvTest, SymbolicLinkIsMadeOrRefusedWithoutThrowing) {
  Sandbox sandbox;
  const QString target = sandbox.writeFile(QStringLiteral("photo.jpg"), "bytes");
  const toolkit::SystemEnv& env = toolkit::SystemEnv::current();

  const QString link = sandbox.path(QStringLiteral("link.jpg"));
  ASSERT_TRUE(env.createSymbolicLink(target, link));
  EXPECT_EQ(QFileInfo(link).symLinkTarget(), target);

  // An existing name and a missing folder are refused, and the existing
  // file keeps what it holds.
  EXPECT_FALSE(env.createSymbolicLink(sandbox.path(QStringLiteral("other")), link));
  EXPECT_EQ(QFileInfo(link).symLinkTarget(), target);
  EXPECT_FALSE(env.createSymbolicLink(target, sandbox.path(QStringLiteral("no/such/link"))));
  // The missing parent folders are not created on the way to a refusal.
  EXPECT_FALSE(QFileInfo::exists(sandbox.path(QStringLiteral("no"))));
}

}  // namespace
