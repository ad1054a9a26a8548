// The kept exiftools of warm photos: taken, given back, reused, and ended.
#include "app/src/warm/kept_exiftools.h"

#include <gtest/gtest.h>
#include <QFileInfo>

#include "tests/support/exif_probe.h"
#include "tests/support/fixtures.h"
#include "tests/support/stdout_capture.h"
#include "tests/support/tool_sandbox.h"

namespace {

using testsupport::StdoutCapture;
using testsupport::ToolSandbox;
using toolkit::File;

const QString kExiftool = QStringLiteral("/usr/bin/exiftool");

bool running(qint64 pid) {
  return pid > 0 && QFileInfo::exists(QStringLiteral("/proc/%1/cmdline").arg(pid));
}

class KeptExiftoolsTest : public testing::Test {
 protected:
  // A session whose exiftool runs: it copied one photo's EXIF.
  std::unique_ptr<ExifSession> takeRunning(KeptExiftools& kept) {
    std::unique_ptr<ExifSession> session = kept.take(kExiftool);
    const QString photo = sandbox.writeFile(QStringLiteral("a.jpg"), testsupport::tinyJpeg());
    testsupport::exif::write(photo, {{QStringLiteral("Make"), QStringLiteral("Nikon")}});
    const QString cutOut = sandbox.writeFile(QStringLiteral("a.png"), testsupport::tinyPng());
    EXPECT_TRUE(session->copyExif(File(photo), File(cutOut)).ok());
    EXPECT_TRUE(running(session->pid()));
    return session;
  }

  ToolSandbox sandbox;
  StdoutCapture console;  // the sessions' [PROCESS] lines
};

TEST_F(KeptExiftoolsTest, AGivenBackSessionServesTheNextStepOfTheSameExiftool) {
  KeptExiftools kept;
  std::unique_ptr<ExifSession> first = takeRunning(kept);
  const ExifSession* session = first.get();
  const qint64 pid = first->pid();
  kept.giveBack(std::move(first));
  EXPECT_EQ(kept.keptCount(), 1);

  std::unique_ptr<ExifSession> other = kept.take(QStringLiteral("/usr/local/bin/exiftool"));
  EXPECT_NE(other.get(), session) << "another exiftool gets a session of its own";
  std::unique_ptr<ExifSession> again = kept.take(kExiftool);
  EXPECT_EQ(again.get(), session);
  EXPECT_EQ(again->pid(), pid) << "its exiftool still runs: no new start";
  EXPECT_EQ(kept.keptCount(), 0);
  kept.giveBack(std::move(again));
  kept.giveBack(std::move(other));
  EXPECT_EQ(kept.keptCount(), 2);
}

TEST_F(KeptExiftoolsTest, EndAllEndsTheKeptAndThoseInUseWhenTheyComeBack) {
  KeptExiftools kept;
  std::unique_ptr<ExifSession> idle = takeRunning(kept);
  std::unique_ptr<ExifSession> busy = takeRunning(kept);
  const qint64 idlePid = idle->pid();
  const qint64 busyPid = busy->pid();
  ASSERT_NE(idlePid, busyPid);
  kept.giveBack(std::move(idle));

  kept.endAll();
  EXPECT_EQ(kept.keptCount(), 0);
  EXPECT_FALSE(running(idlePid)) << "the kept exiftool ended";
  EXPECT_TRUE(running(busyPid)) << "one in use ends only when given back";
  kept.giveBack(std::move(busy));
  EXPECT_EQ(kept.keptCount(), 0) << "one taken before endAll is not kept";
  EXPECT_FALSE(running(busyPid));

  kept.giveBack(kept.take(kExiftool));
  EXPECT_EQ(kept.keptCount(), 1) << "one taken after endAll is kept again";
}

TEST_F(KeptExiftoolsTest, AtMostTheLimitIsKept) {
  KeptExiftools kept;
  std::vector<std::unique_ptr<ExifSession>> taken;
  for (std::size_t i = 0; i < KeptExiftools::kKept + 2; ++i) taken.push_back(kept.take(kExiftool));
  for (auto& session : taken) kept.giveBack(std::move(session));
  EXPECT_EQ(kept.keptCount(), static_cast<int>(KeptExiftools::kKept));
}

}  // namespace
