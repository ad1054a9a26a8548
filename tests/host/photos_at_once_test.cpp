// How many photos the window's runs take at once: the Settings menu's choice,
// kept in the preference store, unless CUTWELL_JOBS says otherwise.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QThread>

#include "tests/host/running_cutwell.h"
#include "tests/support/fake_rembg.h"
#include "tests/support/fixtures.h"
#include "tests/support/scoped_env.h"

namespace {

using testsupport::FakeRembg;
using testsupport::RunningCutwell;
using testsupport::Sandbox;

TEST(PhotosAtOnceTest, TheWindowRunsAsManyAsItsSettingSaysUnlessTheVariableSaysOtherwise) {
  const struct {
    const char* name;
    std::optional<QByteArray> variable;
    QByteArray store;  // the preference store's file; empty: none
    int atOnce;
    QByteArray said;  // on standard error
  } cases[] = {
      {"the setting", std::nullopt, "[General]\nbatch.photosAtOnce=3\n", 3, {}},
      {"the variable over the setting", "2", "[General]\nbatch.photosAtOnce=3\n", 2, {}},
      {"automatic, the variable", "4", "[General]\nbatch.photosAtOnce=automatic\n", 4, {}},
      {"a variable that is no count", "many", "[General]\nbatch.photosAtOnce=3\n", 3,
       "cutwell: CUTWELL_JOBS=\"many\" is not a whole number of at least 1; it is ignored."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const testsupport::ScopedEnvVar jobs("CUTWELL_JOBS", c.variable);
    const Sandbox box;
    FakeRembg rembg(box, QStringLiteral("tools"), {.sleepSeconds = 60});
    box.writeFile(QStringLiteral("home/.config/ZR/cutwell.conf"), c.store);
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg", "d.jpg", "e.jpg", "f.jpg"})
      box.writeFile(QStringLiteral("trip/") + QString::fromLatin1(name), testsupport::tinyJpeg());
    RunningCutwell cutwell(QStringLiteral(ZR_CUTWELL), box,
                           rembg.folder() + QStringLiteral(":/usr/bin:/bin"), {},
                           {box.path(QStringLiteral("trip"))});
    const QDeadlineTimer deadline(20000);
    while (rembg.calls().size() < c.atOnce && !deadline.hasExpired()) QThread::msleep(20);
    // A larger bound would start the next within this time.
    QThread::msleep(500);
    EXPECT_EQ(rembg.calls().size(), c.atOnce);
    cutwell.signal(SIGTERM);
    EXPECT_EQ(cutwell.waitForExit(20000), 143);
    if (!c.said.isEmpty()) {
      EXPECT_TRUE(cutwell.errors().contains(c.said)) << cutwell.errors().data();
    }
    EXPECT_TRUE(rembg.noneRunningWithin());
  }
}

}  // namespace
