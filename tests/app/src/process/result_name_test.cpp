// Each photo of a folder gets a result of its own, by a rule that reads the
// folder and never the drop.
#include "app/src/process/result_name.h"

#include <gtest/gtest.h>

#include <QFileInfo>

#include "tests/app/src/batch/batch_test_support.h"
#include "tests/support/fake_rembg.h"
#include "tests/support/stdout_capture.h"

namespace {

using namespace batchtest;
using testsupport::FakeRembg;
using testsupport::StdoutCapture;
using testsupport::ToolSandbox;
using toolkit::File;

TEST(ResultNameTest, PhotosSharingANameStemGetResultsOfTheirOwn) {
  struct Case {
    const char* name;
    QStringList folder;
    QHash<QString, QString> expected;
  };
  const Case cases[] = {
      {"a lone photo keeps its plain name",
       {"cat.jpg", "dog.jpg"},
       {{"cat.jpg", "cat.png"}, {"dog.jpg", "dog.png"}}},
      {"two share a stem: the first by name keeps it",
       {"cat.png", "cat.jpg"},
       {{"cat.jpg", "cat.png"}, {"cat.png", "cat (png).png"}}},
      {"three share a stem",
       {"cat.webp", "cat.png", "cat.jpg"},
       {{"cat.jpg", "cat.png"}, {"cat.png", "cat (png).png"}, {"cat.webp", "cat (webp).png"}}},
      {"case is part of the extension",
       {"cat.jpg", "cat.JPG"},
       {{"cat.JPG", "cat.png"}, {"cat.jpg", "cat (jpg).png"}}},
      {"a photo already named like the other's result",
       {"cat.jpg", "cat.png", "cat (png).jpg"},
       {{"cat.jpg", "cat.png"},
        {"cat (png).jpg", "cat (png).png"},
        {"cat.png", "cat (png 2).png"}}},
      {"only the last extension is the extension",
       {"cat.tar.jpg", "cat.jpg"},
       {{"cat.tar.jpg", "cat.tar.png"}, {"cat.jpg", "cat.png"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ResultName::resultNamesOf(c.folder), c.expected);
    // The order the names come in changes nothing.
    QStringList reversed(c.folder.crbegin(), c.folder.crend());
    EXPECT_EQ(ResultName::resultNamesOf(reversed), c.expected);
  }
}

TEST(ResultNameTest, TheFolderDecidesNotWhatWasDropped) {
  ToolSandbox sandbox;
  const QString jpg = sandbox.writeFile(QStringLiteral("cat.jpg"));
  const QString png = sandbox.writeFile(QStringLiteral("cat.png"));
  sandbox.writeFile(QStringLiteral("cat.txt"));        // no image: not counted
  sandbox.writeFile(QStringLiteral("u2net/cat.png"));  // an earlier result: not counted
  EXPECT_EQ(ResultName::resultFileOf(File(jpg), QStringLiteral("u2net")).absolutePath(),
            sandbox.path(QStringLiteral("u2net/cat.png")));
  EXPECT_EQ(ResultName::resultFileOf(File(png), QStringLiteral("u2net")).absolutePath(),
            sandbox.path(QStringLiteral("u2net/cat (png).png")));
  // A photo that is gone still gets its name, by the same rule.
  EXPECT_EQ(ResultName::resultFileOf(File(sandbox.path(QStringLiteral("cat.tif"))),
                                     QStringLiteral("silueta"))
                .absolutePath(),
            sandbox.path(QStringLiteral("silueta/cat (tif).png")));
}

// The whole road: photos of one stem dropped together, alone and again.
TEST(ResultNameTest, ARunWritesEachPhotosOwnResultAndARerunReplacesOnlyItsOwn) {
  ToolSandbox sandbox;
  FakeRembg rembg(sandbox, QStringLiteral("bin"));
  sandbox.setPath({QStringLiteral("bin"), testsupport::realExiftoolFolder()});
  const QString jpg = photo(sandbox, QStringLiteral("trip/cat.jpg"));
  const QString png = sandbox.writeFile(QStringLiteral("trip/cat.png"), testsupport::tinyPng());
  const QString result = sandbox.path(QStringLiteral("trip/u2net/cat.png"));
  const QString other = sandbox.path(QStringLiteral("trip/u2net/cat (png).png"));
  const auto run = [&](const QStringList& paths) {
    PhotoQueue photos;
    for (const QString& path : paths) photos.append(File(path));
    StdoutCapture console;
    return runToEnd(photos, {.model = QStringLiteral("u2net"), .bound = 2});
  };

  const auto both = run({png, jpg});
  ASSERT_TRUE(both);
  EXPECT_EQ(both->done, 2);
  ASSERT_TRUE(QFileInfo(result).isFile());
  ASSERT_TRUE(QFileInfo(other).isFile());
  // The JPEG's own result carries the JPEG's EXIF: it was not overwritten by the PNG's.
  EXPECT_EQ(testsupport::exif::read(result, kCameraTags.keys()), kCameraTags);

  // Dropped alone, the PNG still writes its own result and leaves the JPEG's alone.
  const QDateTime jpgResultTime = QFileInfo(result).lastModified();
  QFile::remove(other);
  ASSERT_TRUE(run({png}));
  EXPECT_TRUE(QFileInfo(other).isFile());
  EXPECT_EQ(QFileInfo(result).lastModified(), jpgResultTime);

  // Run again, the JPEG replaces its own earlier result.
  QFile(result).resize(1);
  ASSERT_TRUE(run({jpg}));
  EXPECT_GT(QFileInfo(result).size(), 1);
  EXPECT_EQ(testsupport::exif::read(result, kCameraTags.keys()), kCameraTags);
}

}  // namespace
