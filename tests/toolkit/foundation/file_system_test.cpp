#include <gtest/gtest.h>
#include <sys/mount.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <thread>
#include <vector>

#include "tests/support/sandbox.h"
#include "toolkit/foundation/directory.h"
#include "toolkit/foundation/file.h"
#include "toolkit/foundation/file_system_exception.h"
#include "toolkit/foundation/paths.h"

namespace {

using testsupport::Sandbox;
using toolkit::Directory;
using toolkit::File;

// A trailing slash does not count as a component: "/a/b/" gives "/a". The root is its own parent,
// and a bare name has the parent ".".
TEST(PathsTest, ParentOfDropsTheLastComponent) {
  const struct {
    const char* path;
    const char* parent;
  } cases[] = {{"/a/b/c.png", "/a/b"}, {"/c.png", "/"}, {"c.png", "."},
               {"/a/b/", "/a"},        {"/", "/"},      {"a/b", "a"}};
  for (const auto& c : cases) {
    EXPECT_EQ(toolkit::paths::parentOf(QString::fromUtf8(c.path)), QString::fromUtf8(c.parent))
        << c.path;
  }
}

// Even doubled slashes and ".." stay in a path that is already absolute; only a relative one gets
// the working directory put in front.
TEST(PathsTest, AbsoluteKeepsAbsolutePathsByteForByte) {
  EXPECT_EQ(toolkit::paths::absolute(QStringLiteral("/a//b/../c")), QStringLiteral("/a//b/../c"));
  EXPECT_EQ(toolkit::paths::absolute(QStringLiteral("x/y.png")),
            QDir::currentPath() + QStringLiteral("/x/y.png"));
}

TEST(FileSystemTest, ExistenceTellsFilesFromFolders) {
  Sandbox sandbox;
  const QString file = sandbox.writeFile(QStringLiteral("f.txt"));
  const QString folder = sandbox.makeDir(QStringLiteral("d"));
  EXPECT_TRUE(File(file).existsSync());
  EXPECT_FALSE(File(folder).existsSync());
  EXPECT_FALSE(File(QString()).existsSync());
  EXPECT_TRUE(Directory(folder).existsSync());
  EXPECT_FALSE(Directory(file).existsSync());
}

TEST(FileSystemTest, HasEntriesCountsAnyKindOfEntry) {
  Sandbox sandbox;
  EXPECT_FALSE(Directory(sandbox.path(QStringLiteral("missing"))).hasEntriesSync());
  const QString empty = sandbox.makeDir(QStringLiteral("empty"));
  EXPECT_FALSE(Directory(empty).hasEntriesSync());
  // A dot file is the folder's sole entry, so a listing that leaves out hidden names would wrongly
  // call it empty.
  sandbox.writeFile(QStringLiteral("hidden/.only"));
  EXPECT_TRUE(Directory(sandbox.path(QStringLiteral("hidden"))).hasEntriesSync());
  sandbox.makeDir(QStringLiteral("link"));
  // The link's target is never created; the link itself must still count as an entry.
  QFile::link(sandbox.path(QStringLiteral("nowhere")),
              sandbox.path(QStringLiteral("link/dangling")));
  EXPECT_TRUE(Directory(sandbox.path(QStringLiteral("link"))).hasEntriesSync());
}

// Several jobs of one batch write into the same model folder and may all find
// it missing at the same moment; each must succeed.
TEST(FileSystemTest, ConcurrentRecursiveCreationOfOneFolderAlwaysSucceeds) {
  for (int round = 0; round < 20; ++round) {
    // A fresh sandbox each round makes the whole chain of folders missing again.
    Sandbox sandbox;
    const Directory target(sandbox.path(QStringLiteral("photos/deep/u2net")));
    std::atomic<int> failures = 0;
    // Holds the threads back until all eight exist, so that they reach the check and the creation
    // as close together as possible.
    std::atomic<bool> go = false;
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i) {
      threads.emplace_back([&] {
        while (!go) std::this_thread::yield();
        try {
          // Another thread may create the folder between these two calls, so creation must also
          // succeed when the folder has appeared meanwhile.
          if (!target.existsSync()) target.createRecursiveSync();
        } catch (const toolkit::FileSystemException&) {
          ++failures;
        }
      });
    }
    go = true;
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(failures, 0);
    EXPECT_TRUE(target.existsSync());
  }
}

// A refused folder says why in the system's words, and names the folder.
TEST(FileSystemTest, ACreationThatFailsSaysWhy) {
  Sandbox sandbox;
  sandbox.writeFile(QStringLiteral("photos"), "a file, not a folder");
  const auto refusalOf = [](const QString& folder) -> std::string {
    try {
      Directory(folder).createRecursiveSync();
    } catch (const toolkit::FileSystemException& refusal) {
      return refusal.what();
    }
    return "made";
  };
  const QString blocked = sandbox.path(QStringLiteral("photos/u2net"));
  EXPECT_EQ(refusalOf(blocked),
            ("Cannot create directory (a file is in the way): " + blocked).toStdString());

  // A file system with no room for another folder, where one can be mounted.
  const QString full = sandbox.path(QStringLiteral("full"));
  QDir().mkpath(full);
  const QByteArray mountPoint = QFile::encodeName(full);
  if (::mount("tmpfs", mountPoint.constData(), "tmpfs", 0, "size=64k,nr_inodes=1") != 0) {
    GTEST_SKIP() << "no small file system can be mounted here (needs root)";
  }
  const QString inFull = full + QStringLiteral("/u2net");
  const std::string said = refusalOf(inFull);
  ::umount(mountPoint.constData());
  EXPECT_EQ(said, ("Cannot create directory (no space left): " + inFull).toStdString());
}

TEST(FileSystemTest, DeletingAMissingFileRaises) {
  Sandbox sandbox;
  EXPECT_THROW(File(sandbox.path(QStringLiteral("missing"))).deleteSync(),
               toolkit::FileSystemException);
}

}  // namespace
