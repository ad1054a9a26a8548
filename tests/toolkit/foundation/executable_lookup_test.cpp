/*
 * Looks up programs in real folders built inside a sandbox. Each test writes small files named
 * "tool" with chosen permissions, sets PATH for its own scope, and compares the path found with
 * the file expected. An optional search path goes in as the second argument, and the tests show it
 * is consulted before PATH.
 */
#include "toolkit/foundation/executable_lookup.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>

#include "tests/support/sandbox.h"
#include "tests/support/scoped_env.h"

namespace {

using testsupport::Sandbox;
using testsupport::ScopedEnvVar;
using toolkit::findExecutable;
using toolkit::findExecutableOnProcessPath;

class ExecutableLookup : public testing::Test {
 protected:
  // Permissions are set in a separate step after writing, so a test controls exactly which execute
  // bits the file has.
  QString tool(const QString& dir, QFileDevice::Permissions permissions = defaultPermissions()) {
    const QString path = sandbox.writeFile(dir + QStringLiteral("/tool"), "#!/bin/sh\n");
    QFile::setPermissions(path, permissions);
    return path;
  }
  static QFileDevice::Permissions defaultPermissions() {
    return QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
  }
  // Turns sandbox-relative names into absolute folders joined by colons, the form PATH takes. The
  // folders need not exist.
  QByteArray pathOf(std::initializer_list<const char*> dirs) {
    QByteArrayList entries;
    for (const char* dir : dirs) entries << sandbox.path(QString::fromUtf8(dir)).toUtf8();
    return entries.join(':');
  }

  Sandbox sandbox;
};

TEST_F(ExecutableLookup, GivenSearchPathComesBeforeProcessPath) {
  tool(QStringLiteral("given"));
  tool(QStringLiteral("own"));
  ScopedEnvVar path("PATH", pathOf({"own"}));
  EXPECT_EQ(findExecutable(QStringLiteral("tool"), sandbox.path(QStringLiteral("given"))),
            sandbox.path(QStringLiteral("given/tool")));
  // The folder "empty" is never created, so the given path yields nothing and the lookup goes on
  // to PATH.
  EXPECT_EQ(findExecutable(QStringLiteral("tool"), sandbox.path(QStringLiteral("empty"))),
            sandbox.path(QStringLiteral("own/tool")));
  EXPECT_EQ(findExecutableOnProcessPath(QStringLiteral("tool")),
            sandbox.path(QStringLiteral("own/tool")));
}

TEST_F(ExecutableLookup, AnyExecuteBitQualifiesButNoneDoesNot) {
  tool(QStringLiteral("plain"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  tool(QStringLiteral("group"), QFileDevice::ReadOwner | QFileDevice::ExeGroup);
  tool(QStringLiteral("other"), QFileDevice::ReadOwner | QFileDevice::ExeOther);
  // With PATH empty, a match can only come from the search path given in the call.
  ScopedEnvVar path("PATH", "");
  EXPECT_EQ(findExecutable(QStringLiteral("tool"), sandbox.path(QStringLiteral("plain"))),
            std::nullopt);
  // The first entry holds a "tool" without any execute bit; it must be passed over and not end the
  // search. The match in "group" has no execute bit for its owner, yet it counts.
  EXPECT_EQ(findExecutable(QStringLiteral("tool"), sandbox.path(QStringLiteral("plain")) +
                                                       QStringLiteral(":") +
                                                       sandbox.path(QStringLiteral("group"))),
            sandbox.path(QStringLiteral("group/tool")));
  EXPECT_EQ(findExecutable(QStringLiteral("tool"), sandbox.path(QStringLiteral("other"))),
            sandbox.path(QStringLiteral("other/tool")));
}

TEST_F(ExecutableLookup, FollowsLinksAndSkipsFolders) {
  const QString real = tool(QStringLiteral("real"));
  sandbox.makeDir(QStringLiteral("links"));
  QFile::link(real, sandbox.path(QStringLiteral("links/tool")));
  // A folder that bears the wanted name and comes first on the search path, so the lookup has to
  // skip it to reach the link.
  sandbox.makeDir(QStringLiteral("folder/tool"));
  QFile::link(sandbox.path(QStringLiteral("nowhere")), sandbox.path(QStringLiteral("dangling")));
  ScopedEnvVar path("PATH", "");
  EXPECT_EQ(findExecutable(QStringLiteral("tool"), sandbox.path(QStringLiteral("folder")) +
                                                       QStringLiteral(":") +
                                                       sandbox.path(QStringLiteral("links"))),
            sandbox.path(QStringLiteral("links/tool")));
  EXPECT_EQ(findExecutable(QStringLiteral("dangling"), sandbox.path()), std::nullopt);
}

TEST_F(ExecutableLookup, NamesWithAFolderPartAreNeverLookedUp) {
  tool(QStringLiteral("bin"));
  ScopedEnvVar path("PATH", pathOf({"bin"}));
  // The file bin/tool does exist below this search path, so simply joining folder and name would
  // find it; the slash in the name is what rules it out.
  EXPECT_EQ(findExecutable(QStringLiteral("bin/tool"), sandbox.path()), std::nullopt);
  EXPECT_EQ(findExecutable(sandbox.path(QStringLiteral("bin/tool"))), std::nullopt);
  EXPECT_EQ(findExecutable(QString()), std::nullopt);
}

TEST_F(ExecutableLookup, RelativeEntriesAreMadeAbsoluteAndNormalised) {
  tool(QStringLiteral("bin"));
  const QString previous = QDir::currentPath();
  // The working directory belongs to the whole process, so it is put back before the check below.
  QDir::setCurrent(sandbox.path());
  ScopedEnvVar path("PATH", "./bin/../bin");
  const auto found = findExecutableOnProcessPath(QStringLiteral("tool"));
  QDir::setCurrent(previous);
  EXPECT_EQ(found, QDir(sandbox.path()).canonicalPath() + QStringLiteral("/bin/tool"));
}

}  // namespace
