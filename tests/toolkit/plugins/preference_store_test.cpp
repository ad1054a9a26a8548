#include "toolkit/plugins/preference_store.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFileInfo>

#include "tests/support/engine_harness.h"
#include "tests/support/event_pump.h"
#include "tests/support/qt_printers.h"
#include "tests/support/sandbox.h"
#include "toolkit/plugins/native/preference_store_plugin.h"

using namespace toolkit;

namespace {

TEST(PreferenceStorePluginTest, ValuesOutliveTheStoreThatWroteThem) {
  testsupport::Sandbox sandbox;
  const QString file = sandbox.path(QStringLiteral("prefs/settings.ini"));
  {
    // The inner scope destroys this store before the file is opened again, so the second one can
    // know the values just from disk.
    PreferenceStorePlugin store(file);
    EXPECT_EQ(store.get(QStringLiteral("theme.mode")), std::nullopt);
    store.set(QStringLiteral("theme.mode"), QStringLiteral("dark"));
    store.set(QStringLiteral("other"), QStringLiteral("x"));
    store.remove(QStringLiteral("other"));
    // Removing a key that was never set must pass without an error.
    store.remove(QStringLiteral("never.set"));
  }
  PreferenceStorePlugin reopened(file);
  EXPECT_EQ(reopened.get(QStringLiteral("theme.mode")), QVariant(QStringLiteral("dark")));
  EXPECT_EQ(reopened.get(QStringLiteral("other")), std::nullopt);
}

TEST(PreferenceStorePluginTest, AStoreThatCannotBeWrittenFails) {
  testsupport::Sandbox sandbox;
  // A folder stands where the file should go.
  const QString file = sandbox.makeDir(QStringLiteral("settings.ini"));
  // Opening does not fail; the error comes from set, when the value has to reach the file.
  PreferenceStorePlugin store(file);
  EXPECT_THROW(store.set(QStringLiteral("theme.mode"), QStringLiteral("dark")), std::runtime_error);
}

TEST(PreferenceStorePluginTest, TakingOverAnEarlierFileMovesWhatTheStoreLacksOnce) {
  testsupport::Sandbox sandbox;
  const QString file = sandbox.path(QStringLiteral("new/settings.conf"));
  const QString older =
      sandbox.writeFile(QStringLiteral("old/settings.conf"), "[General]\na=from old\nb=from old\n");
  sandbox.writeFile(QStringLiteral("new/settings.conf"), "[General]\nb=kept\n");
  PreferenceStorePlugin store(file);
  store.takeOver(older);
  EXPECT_EQ(store.get(QStringLiteral("a")), QVariant(QStringLiteral("from old")));
  EXPECT_EQ(store.get(QStringLiteral("b")), QVariant(QStringLiteral("kept")));
  EXPECT_FALSE(QFileInfo::exists(older));
  EXPECT_FALSE(QFileInfo::exists(sandbox.path(QStringLiteral("old")))) << "left empty, it goes";
  EXPECT_EQ(PreferenceStorePlugin(file).get(QStringLiteral("a")),
            QVariant(QStringLiteral("from old")))
      << "written out";
  store.takeOver(older);  // nothing left to move
  store.takeOver(file);   // its own file is no earlier one
  EXPECT_TRUE(QFileInfo::exists(file));
  EXPECT_EQ(store.get(QStringLiteral("b")), QVariant(QStringLiteral("kept")));

  // A folder holding more than the earlier file stays.
  const QString shared =
      sandbox.writeFile(QStringLiteral("shared/settings.conf"), "[General]\nc=1\n");
  sandbox.writeFile(QStringLiteral("shared/other.conf"), "x");
  store.takeOver(shared);
  EXPECT_EQ(store.get(QStringLiteral("c")), QVariant(1).toString());
  EXPECT_TRUE(QFileInfo::exists(sandbox.path(QStringLiteral("shared/other.conf"))));
}

TEST(PreferenceStorePluginTest, AnEarlierFileStaysWhenTheStoreCannotTakeItsValues) {
  testsupport::Sandbox sandbox;
  const QString older =
      sandbox.writeFile(QStringLiteral("old/settings.conf"), "[General]\na=from old\n");
  // A folder stands where the store's file should go.
  PreferenceStorePlugin store(sandbox.makeDir(QStringLiteral("settings.conf")));
  EXPECT_THROW(store.takeOver(older), std::runtime_error);
  EXPECT_TRUE(QFileInfo::exists(older)) << "nothing lost";
}

// The engine's side reaches the host's store (here the program's own, moved
// into a sandbox through Qt's user configuration folder; Qt writes no
// per-user store without an organisation name).
TEST(PreferenceStoreTest, EngineSideReadsWhatItWrote) {
  testsupport::Sandbox sandbox;
  // The name and both paths are set before the harness starts, because QSettings::setPath does not
  // affect QSettings objects that already exist.
  QCoreApplication::setOrganizationName(QStringLiteral("ZR tests"));
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, sandbox.path());
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, sandbox.path());
  testsupport::EngineHarness harness;
  // The outer optional tells whether the read has finished, the inner one whether the key had a
  // value.
  std::optional<std::optional<QString>> read;
  auto roundTrip = [&]() -> Task<void> {
    co_await PreferenceStore::setString(QStringLiteral("theme.mode"), QStringLiteral("light"));
    read = co_await PreferenceStore::getString(QStringLiteral("theme.mode"));
  };
  unawaited(roundTrip());
  ASSERT_TRUE(testsupport::pumpEventsUntil([&] { return read.has_value(); }));
  EXPECT_EQ(*read, QStringLiteral("light"));
  // The organisation name is global to the process, so it is cleared for the tests that follow.
  QCoreApplication::setOrganizationName(QString());
}

TEST(PreferenceStoreTest, WithoutAHostStoreEveryCallFails) {
  testsupport::EngineHarness harness({QStringLiteral("PreferenceStorePlugin")});
  bool failed = false;
  auto read = [&]() -> Task<void> {
    try {
      co_await PreferenceStore::getString(QStringLiteral("theme.mode"));
    } catch (const PluginUnavailableError&) {
      failed = true;
    }
  };
  unawaited(read());
  // The failure is expected without running the event loop.
  EXPECT_TRUE(failed);
}

}  // namespace
