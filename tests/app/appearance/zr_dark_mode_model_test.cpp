#include "app/appearance/models/zr_dark_mode_model.h"

#include <gtest/gtest.h>
#include <QFileInfo>
#include <functional>

#include "app/appearance/preferences/zr_preferences.h"
#include "tests/support/pending_wait.h"
#include "tests/support/preferences_sandbox.h"
#include "tests/support/qt_printers.h"
#include "tests/support/stdout_capture.h"
#include "toolkit/foundation/binding.h"

namespace {

using testsupport::PreferencesSandbox;
using testsupport::waitFor;
using toolkit::ThemeMode;

// A model as the application root makes it, with its notifications counted.
class DarkModeModelTest : public testing::Test {
 protected:
  void SetUp() override {
    model = std::make_shared<ZRDarkModeModel>();
    model->addListener(this, [this] { ++notifications; });
  }
  void TearDown() override {
    settle();
    model->dispose();
  }

  // Waits until every store call made so far has ended (calls run in order),
  // then delivers the notifications they caused.
  void settle() {
    waitFor(ZRPreferences::get());
    toolkit::Binding::instance().drainMicrotasks();
  }

  // Runs load() to its end and gives its failure, if any.
  std::exception_ptr loadToTheEnd() {
    std::exception_ptr failure;
    bool ended = false;
    auto run = [&]() -> toolkit::Task<void> {
      try {
        co_await model->load();
      } catch (...) {
        failure = std::current_exception();
      }
      ended = true;
    };
    auto task = run();
    EXPECT_TRUE(testsupport::pumpEventsUntil([&] { return ended; }));
    settle();
    return failure;
  }

  PreferencesSandbox store;
  std::shared_ptr<ZRDarkModeModel> model;
  int notifications = 0;
};

// The stored file is laid down with blanks around "=": the store itself never
// writes them, so the file shows whether the model wrote.
TEST_F(DarkModeModelTest, LoadAppliesTheRememberedMode) {
  const struct {
    const char* stored;
    ThemeMode mode;
    int notifications;
    const char* fileAfter;
  } cases[] = {
      {nullptr, ThemeMode::light, 0, nullptr},
      {"light", ThemeMode::light, 0, "theme.mode = light"},
      {"dark", ThemeMode::dark, 1, "theme.mode=dark"},
      // Never written by the program, but a mode that differs from light.
      {"system", ThemeMode::dark, 1, "theme.mode=dark"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored ? c.stored : "(nothing)");
    PreferencesSandbox fresh;
    if (c.stored) fresh.writeStore(QByteArray("[General]\ntheme.mode = ") + c.stored + "\n");
    auto loaded = std::make_shared<ZRDarkModeModel>();
    int notified = 0;
    loaded->addListener(&notified, [&] { ++notified; });

    bool ended = false;
    auto run = [&]() -> toolkit::Task<void> {
      co_await loaded->load();
      ended = true;
    };
    auto task = run();
    // Whatever is stored, the first frames are light.
    EXPECT_FALSE(ended);
    EXPECT_EQ(loaded->mode, ThemeMode::light);
    ASSERT_TRUE(testsupport::pumpEventsUntil([&] { return ended; }));
    settle();

    EXPECT_EQ(loaded->mode, c.mode);
    EXPECT_EQ(notified, c.notifications);
    if (c.fileAfter) {
      EXPECT_TRUE(fresh.storeContent().contains(c.fileAfter)) << fresh.storeContent().toStdString();
    } else {
      EXPECT_FALSE(QFileInfo::exists(fresh.storeFile())) << "nothing written before the first tap";
    }
    loaded->dispose();
  }
}

TEST_F(DarkModeModelTest, AStoredTextThatNamesNoModeFailsTheLoadAndChangesNothing) {
  store.writeStore("[General]\ntheme.mode=Dark\n");
  const std::exception_ptr failure = loadToTheEnd();
  ASSERT_TRUE(failure);
  EXPECT_EQ(toolkit::describeFailure(failure), "Not a theme mode: Dark");
  EXPECT_EQ(model->mode, ThemeMode::light);
  EXPECT_EQ(notifications, 0);
  EXPECT_EQ(store.storeContent(), QByteArray("[General]\ntheme.mode=Dark\n"));
}

// The tap comes before the stored "light" arrives: the load compares with the
// mode it finds then (dark) and toggles back.
TEST_F(DarkModeModelTest, ATapBeforeTheStoredValueArrivesIsTurnedBack) {
  store.writeStore("[General]\ntheme.mode=light\n");
  bool ended = false;
  auto run = [&]() -> toolkit::Task<void> {
    co_await model->load();
    ended = true;
  };
  auto task = run();
  model->toggleMode();
  EXPECT_EQ(model->mode, ThemeMode::dark);
  ASSERT_TRUE(testsupport::pumpEventsUntil([&] { return ended; }));
  settle();
  EXPECT_EQ(model->mode, ThemeMode::light);
  EXPECT_EQ(notifications, 2);
  EXPECT_TRUE(store.storeContent().contains("theme.mode=light"));
}

TEST_F(DarkModeModelTest, EachTapFlipsTheModeAndStartsItsOwnWrite) {
  model->toggleMode();
  EXPECT_EQ(model->mode, ThemeMode::dark);
  // Made between the taps, so it sees the first tap's write only.
  const auto between = ZRPreferences::get();
  model->toggleMode();
  EXPECT_EQ(model->mode, ThemeMode::light);
  ASSERT_TRUE(waitFor(between));
  EXPECT_EQ(between.value(), QStringLiteral("dark"));
  settle();
  EXPECT_EQ(notifications, 2);
  EXPECT_TRUE(store.storeContent().contains("theme.mode=light"));

  // From "system" a tap gives light, as from anything that is not light.
  model->mode = ThemeMode::system;
  model->toggleMode();
  EXPECT_EQ(model->mode, ThemeMode::light);
}

// A store that cannot be read or written leaves the program in light mode,
// taps still work in memory, and the failure is reported once in all. The
// file cut off mid-write says "dark", yet reading it fails; the taps' writes
// mend it.
TEST_F(DarkModeModelTest, ABrokenStoreIsReportedOnceAndTheModeStillWorks) {
  const struct {
    const char* name;
    std::function<void(PreferencesSandbox&)> spoil;
    const char* report;
    QByteArray fileAfter;
  } cases[] = {
      {"corrupt file (cut off mid-write)",
       [](PreferencesSandbox& s) { s.writeStore("[General]\ntheme.mode=dark\n[Appear"); },
       "Unhandled failure (task): The preference store ", "[General]\ntheme.mode=dark\n"},
      {"folder cannot be made",
       [](PreferencesSandbox& s) {
         s.writeFile(QStringLiteral("file"));
         s.moveConfigFolder(QStringLiteral("file/config"));
       },
       "Unhandled failure (storing the theme mode): The preference store ", QByteArray()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PreferencesSandbox broken;
    c.spoil(broken);
    auto app = std::make_shared<ZRDarkModeModel>();

    testsupport::StderrCapture console;
    // As the application root starts it: without waiting.
    toolkit::unawaited(app->load());
    settle();
    EXPECT_EQ(app->mode, ThemeMode::light);
    for (int tap = 0; tap < 3; ++tap) app->toggleMode();
    settle();
    const QByteArray written = console.take();

    EXPECT_EQ(app->mode, ThemeMode::dark);
    EXPECT_EQ(written.count('\n'), 1) << written.toStdString();
    EXPECT_TRUE(written.startsWith(c.report)) << written.toStdString();
    EXPECT_EQ(broken.storeContent(), c.fileAfter);
    app->dispose();
  }
}

// A stored value that arrives after the model is gone leaves it alone: the
// stored "light" differs from the tapped dark, yet nothing toggles back.
TEST_F(DarkModeModelTest, ALoadThatEndsAfterTheModelIsGoneDoesNothing) {
  store.writeStore("[General]\ntheme.mode=light\n");
  auto doomed = std::make_shared<ZRDarkModeModel>();
  toolkit::unawaited(doomed->load());
  doomed->toggleMode();
  doomed.reset();
  settle();
  EXPECT_TRUE(store.storeContent().contains("theme.mode=dark"));
}

}  // namespace
