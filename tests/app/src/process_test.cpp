#include "app/src/process/process.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "app/tools/exceptions/local_service_not_present_exception.h"
#include "tests/support/exif_probe.h"
#include "tests/support/fake_rembg.h"
#include "tests/support/fixtures.h"
#include "tests/support/fresh_context.h"
#include "tests/support/stdout_capture.h"
#include "tests/support/tool_sandbox.h"

namespace {

using testsupport::FakeRembg;
using testsupport::inFreshContext;
using testsupport::StdoutCapture;
using testsupport::ToolSandbox;
using toolkit::File;
namespace exif = testsupport::exif;

const QMap<QString, QString> kCameraTags = {
    {QStringLiteral("Make"), QStringLiteral("Nikon")},
    {QStringLiteral("Model"), QStringLiteral("Z 6")},
    {QStringLiteral("DateTimeOriginal"), QStringLiteral("2023:01:02 03:04:05")}};

// The whole job: a fake rembg that writes a real PNG, then the real exiftool.
class RemoveBackgroundProcessTest : public testing::Test {
 protected:
  QString photo(const QString& relative) {
    const QString path = sandbox.writeFile(relative, testsupport::tinyJpeg());
    exif::write(path, kCameraTags);
    return path;
  }

  File run(const QString& source, const QString& model) {
    return inFreshContext([&] { return removeBackgroundProcess({File(source), model}); });
  }

  ToolSandbox sandbox;
};

TEST_F(RemoveBackgroundProcessTest, CutsOutIntoTheModelFolderWithTheSourcesExif) {
  FakeRembg rembg(sandbox, QStringLiteral("bin"));
  sandbox.setPath({QStringLiteral("bin"), testsupport::realExiftoolFolder()});
  const QString source = photo(QStringLiteral("a/b/photo.JPG"));

  const File returned = run(source, QStringLiteral("silueta"));

  const QString result = sandbox.path(QStringLiteral("a/b/silueta/photo.png"));
  EXPECT_EQ(returned.path(), source);
  ASSERT_TRUE(QFileInfo(result).isFile());
  EXPECT_EQ(exif::read(result, kCameraTags.keys()), kCameraTags);
  EXPECT_FALSE(QFileInfo::exists(result + QStringLiteral("_original")));
}

TEST_F(RemoveBackgroundProcessTest, SecondRunWritesOverTheFirstResult) {
  FakeRembg rembg(sandbox, QStringLiteral("bin"));
  sandbox.setPath({QStringLiteral("bin"), testsupport::realExiftoolFolder()});
  const QString source = photo(QStringLiteral("cat.jpg"));
  run(source, QStringLiteral("u2net"));
  run(source, QStringLiteral("u2net"));
  const QString result = sandbox.path(QStringLiteral("u2net/cat.png"));
  ASSERT_EQ(rembg.calls().size(), 2);
  EXPECT_EQ(rembg.calls()[0], rembg.calls()[1]);
  EXPECT_EQ(exif::read(result, kCameraTags.keys()), kCameraTags);
}

TEST_F(RemoveBackgroundProcessTest, DeletedSourceRunsNothingAndComesBack) {
  FakeRembg rembg(sandbox, QStringLiteral("bin"));
  sandbox.setPath({QStringLiteral("bin"), testsupport::realExiftoolFolder()});
  const QString source = sandbox.path(QStringLiteral("gone/cat.jpg"));
  StdoutCapture capture;
  EXPECT_EQ(run(source, QStringLiteral("u2net")).path(), source);
  EXPECT_EQ(capture.take(), QByteArray());
  EXPECT_FALSE(QFileInfo::exists(sandbox.path(QStringLiteral("gone/u2net"))));
  EXPECT_TRUE(rembg.calls().isEmpty());
}

TEST_F(RemoveBackgroundProcessTest, FailedCutOutSkipsTheMetadataCopy) {
  FakeRembg rembg(sandbox, QStringLiteral("bin"), {.exitCode = 3});
  sandbox.setPath({QStringLiteral("bin"), testsupport::realExiftoolFolder()});
  const QString source = photo(QStringLiteral("cat.jpg"));
  StdoutCapture capture;
  EXPECT_EQ(run(source, QStringLiteral("u2net")).path(), source);
  const QByteArray printed = capture.take();
  EXPECT_TRUE(printed.contains("rembg i -m u2net"));
  EXPECT_FALSE(printed.contains("exiftool"));
  // The fake wrote its file before failing: nothing half written is left.
  EXPECT_FALSE(QFileInfo::exists(sandbox.path(QStringLiteral("u2net/cat.png"))));
  EXPECT_TRUE(QDir(sandbox.path(QStringLiteral("u2net")))
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                  .isEmpty());
}

TEST_F(RemoveBackgroundProcessTest, AbsentToolsEndTheJobByTheirOwnRules) {
  const QString source = photo(QStringLiteral("cat.jpg"));

  // rembg gone from the search path inside the worker: the job fails.
  sandbox.setPath({testsupport::realExiftoolFolder()});
  EXPECT_THROW(run(source, QStringLiteral("u2net")), LocalServiceNotPresentException);

  // exiftool gone: the cut-out is still made, without tags, and that is a failure too.
  FakeRembg rembg(sandbox, QStringLiteral("bin"));
  sandbox.setPath({QStringLiteral("bin")});
  EXPECT_THROW(run(source, QStringLiteral("u2net")), LocalServiceNotPresentException);
  EXPECT_TRUE(QFileInfo(sandbox.path(QStringLiteral("u2net/cat.png"))).isFile());
}

}  // namespace
