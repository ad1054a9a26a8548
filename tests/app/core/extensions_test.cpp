/*
 * Pins down the small helpers for paths, folders and texts with tables of inputs and exact
 * results. The name, extension, joining and text cases work on strings alone and need no files.
 * The deletion cases need real files, so they build a Sandbox and look at the disk before and
 * after the call. Non-ASCII names go through q(), which reads the literals as UTF-8.
 */
#include <gtest/gtest.h>
#include <unistd.h>
#include <QFile>
#include <QFileInfo>

#include "app/core/extensions/directory_extension.h"
#include "app/core/extensions/file_extension.h"
#include "app/core/extensions/string_extension.h"
#include "tests/support/sandbox.h"
#include "toolkit/foundation/file_system_exception.h"

namespace {

using toolkit::Directory;
using toolkit::File;

QString q(const char* text) {
  return QString::fromUtf8(text);
}

struct NameCase {
  const char* path;
  const char* separator;
  const char* name;
  const char* extension;
};

TEST(FileExtensionTest, NameAndExtensionFollowTheSeparatorRule) {
  // A backslash anywhere makes the backslash the separator, even if slashes are present:
  // "/a/b\c/d.png" is cut only at the backslash, which leaves "c/d.png" as the name. The extension
  // is what follows the last dot of the name, not of the path, so the dot in "/a.b/noext" does not
  // count.
  const NameCase cases[] = {
      {"/a/b/photo.JPG", "/", "photo.JPG", "JPG"},
      {"C:\\x\\y.png", "\\", "y.png", "png"},
      {"/a/b\\c/d.png", "\\", "c/d.png", "png"},
      {"/a/b/", "/", "", ""},
      {"photo.jpeg", "/", "photo.jpeg", "jpeg"},
      {"/a/archive.tar.gz", "/", "archive.tar.gz", "gz"},
      {"/a/README", "/", "README", ""},
      {"/a/.bashrc", "/", ".bashrc", "bashrc"},
      {"/a/name.", "/", "name.", ""},
      {"/a.b/noext", "/", "noext", ""},
      {"/fotos/été 写真.HEIC", "/", "été 写真.HEIC", "HEIC"},
  };
  for (const NameCase& c : cases) {
    const File file(q(c.path));
    EXPECT_EQ(FileExtension::getPathSeparator(file), q(c.separator)) << c.path;
    EXPECT_EQ(FileExtension::getName(file), q(c.name)) << c.path;
    EXPECT_EQ(FileExtension::getExtension(file), q(c.extension)) << c.path;
  }
}

TEST(FileExtensionTest, ChangeExtensionReplacesOnlyTheLastOne) {
  // For ".hidden" the whole name after the dot is the extension, so it is replaced entirely and
  // gives ".png". A name without a dot gets the extension appended.
  const struct {
    const char* path;
    const char* result;
  } cases[] = {
      {"/a/b/photo.jpeg", "/a/b/photo.png"}, {"/a/b/archive.tar.gz", "/a/b/archive.tar.png"},
      {"/a/b/README", "/a/b/README.png"},    {"/a/b/.hidden", "/a/b/.png"},
      {"/a/b/name.", "/a/b/name.png"},       {"/photo.jpg", "/photo.png"},
  };
  for (const auto& c : cases) {
    // The new extension may be given with or without its dot, and both forms must give the same
    // path, without a doubled dot.
    for (const char* extension : {"png", ".png"}) {
      EXPECT_EQ(FileExtension::changeExtension(File(q(c.path)), q(extension)).path(), q(c.result))
          << c.path << " with " << extension;
    }
  }
}

TEST(FileExtensionTest, WithParentJoinsAndCollapsesDoubledSlashes) {
  // The parts are joined with a slash and doubled slashes are then collapsed in one pass over the
  // whole path, including those already in the folder: "/a/b//u2net" and "c.png" first make
  // "/a/b//u2net/c.png", then "/a/b/u2net/c.png".
  const struct {
    const char* directory;
    const char* file;
    const char* result;
  } cases[] = {
      {"/a/b/", "c.png", "/a/b/c.png"},
      {"/a", "/c.png", "/a/c.png"},
      {"/a/", "/c.png", "/a//c.png"},  // three in a row: the first two become one
      {"/a/b//u2net", "c.png", "/a/b/u2net/c.png"},
      {"", "c.png", "/c.png"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FileExtension::withParent(File(q(c.file)), Directory(q(c.directory))).path(),
              q(c.result))
        << c.directory << " + " << c.file;
  }
}

TEST(DirectoryExtensionTest, WithChildNeverCollapsesOrTouchesTheDisk) {
  // The slash is added even after a trailing one, so "/a/b/" and "u2net" keep two slashes, unlike
  // withParent. Code that compares such paths as texts must allow for that.
  EXPECT_EQ(DirectoryExtension::withChild(Directory(q("/a/b/")), q("u2net")).path(),
            q("/a/b//u2net"));
  EXPECT_EQ(DirectoryExtension::withChild(Directory(q("/photos")), q("u2net")).path(),
            q("/photos/u2net"));
  EXPECT_EQ(DirectoryExtension::withChild(Directory(q("/nowhere")), q("a b")).path(),
            q("/nowhere/a b"));
}

TEST(FileExtensionTest, DeleteSyncIfExistsDeletesOnceAndReportsIt) {
  testsupport::Sandbox sandbox;
  const File file(sandbox.writeFile(q("x.png"), "x"));
  EXPECT_TRUE(FileExtension::deleteSyncIfExists(file));
  EXPECT_FALSE(QFileInfo::exists(file.path()));
  // The second call finds nothing to delete and answers false instead of raising.
  EXPECT_FALSE(FileExtension::deleteSyncIfExists(file));
  EXPECT_FALSE(FileExtension::deleteSyncIfExists(File(sandbox.path(q("never.png")))));
  // A folder is not a file: left alone.
  EXPECT_FALSE(FileExtension::deleteSyncIfExists(File(sandbox.makeDir(q("folder.png")))));
  EXPECT_TRUE(QFileInfo(sandbox.path(q("folder.png"))).isDir());
}

TEST(FileExtensionTest, DeleteSyncIfExistsRaisesWhenDeletionFails) {
  if (geteuid() == 0) GTEST_SKIP() << "root may delete anything; the permission case needs a user";
  testsupport::Sandbox sandbox;
  const File file(sandbox.writeFile(q("locked/x.png"), "x"));
  // Deleting a file changes its folder, so it is the folder that loses the write bit; the file's
  // own permissions would not stop the deletion.
  QFile::setPermissions(sandbox.path(q("locked")), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
  EXPECT_THROW(FileExtension::deleteSyncIfExists(file), toolkit::FileSystemException);
  // The write bit is given back because, without it, the file could not be removed from the folder
  // later.
  QFile::setPermissions(sandbox.path(q("locked")),
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST(StringExtensionTest, GetRangeClampsTheEndButNotTheStart) {
  // The end is exclusive and is cut to the length, so 100 acts as 3 here; left out, it means the
  // end of the text. A start equal to the length is still valid and gives an empty text, but a
  // start of 4, a negative start or an end before the start raises out_of_range.
  EXPECT_EQ(StringExtension::getRange(q("abc"), 0, 100), q("abc"));
  EXPECT_EQ(StringExtension::getRange(q("abc"), 1), q("bc"));
  EXPECT_EQ(StringExtension::getRange(q("abc"), 1, 2), q("b"));
  EXPECT_EQ(StringExtension::getRange(q("abc"), 3), q(""));
  EXPECT_THROW(StringExtension::getRange(q("abc"), 4), std::out_of_range);
  EXPECT_THROW(StringExtension::getRange(q("abc"), 2, 1), std::out_of_range);
  EXPECT_THROW(StringExtension::getRange(q("abc"), -1), std::out_of_range);
}

TEST(StringExtensionTest, NotStartsWithIsCaseSensitive) {
  EXPECT_FALSE(StringExtension::notStartsWith(q("image/png"), q("image/")));
  EXPECT_TRUE(StringExtension::notStartsWith(q("text/plain"), q("image/")));
  EXPECT_TRUE(StringExtension::notStartsWith(q("IMAGE/PNG"), q("image/")));
  EXPECT_FALSE(StringExtension::notStartsWith(q("image/"), q("")));
}

TEST(StringExtensionTest, AfterFirstTakesTheRestBehindTheFirstSeparator) {
  // The cut is made behind the first match, so later separators stay in the result. A text without
  // the separator comes back whole, so a caller cannot read an unchanged result as an error.
  EXPECT_EQ(StringExtension::afterFirst(q("mutool version 1.24.0"), q(" version ")), q("1.24.0"));
  EXPECT_EQ(StringExtension::afterFirst(q("a version b version c"), q(" version ")),
            q("b version c"));
  EXPECT_EQ(StringExtension::afterFirst(q("no separator here"), q(" version ")),
            q("no separator here"));
  EXPECT_EQ(StringExtension::afterFirst(q("ends with version "), q(" version ")), q(""));
}

}  // namespace
