/*
 * Checks the stored theme text end to end: each test builds a PreferencesSandbox first, so the
 * settings folder ZRPreferences uses is a temporary one, then calls get() and set() and looks at
 * both the result and the file on disk. The calls return pending results, which must be waited for
 * before their value or failure is read. The tests cover the empty store, the round trip, the
 * order of unwaited calls, the ways the store can break, and the rule about the calling thread.
 */
#include "app/appearance/preferences/zr_preferences.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <thread>

#include <unistd.h>

#include "tests/support/pending_wait.h"
#include "tests/support/preferences_sandbox.h"
#include "tests/support/qt_printers.h"

namespace {

using testsupport::PreferencesSandbox;
using testsupport::waitFor;

// A wait that does not succeed also comes back as nullopt, the same answer as an empty store. A
// test that expects nullopt therefore cannot tell the two apart, while one that expects a text
// fails in both cases.
std::optional<QString> stored() {
  const auto pending = ZRPreferences::get();
  if (!waitFor(pending)) return std::nullopt;
  return pending.value();
}

TEST(ZRPreferencesTest, AFreshInstallationHasNothingAndWritesNothing) {
  PreferencesSandbox store;
  EXPECT_EQ(stored(), std::nullopt);
  // Reading must not create the folder as a side effect.
  EXPECT_FALSE(QFileInfo::exists(store.configFolder()));
}

TEST(ZRPreferencesTest, AStoredTextIsReadBackFromThePlatformsSettingsFolder) {
  PreferencesSandbox store;
  EXPECT_EQ(ZRPreferences::storePath(), store.storeFile());
  const auto written = ZRPreferences::set(QStringLiteral("dark"));
  ASSERT_TRUE(waitFor(written));
  EXPECT_FALSE(written.hasFailed());
  EXPECT_EQ(stored(), QStringLiteral("dark"));
  EXPECT_TRUE(store.storeContent().contains("theme.mode=dark"))
      << store.storeContent().toStdString();
}

// What an earlier run of the program wrote is what the next run reads.
TEST(ZRPreferencesTest, AStoreWrittenByAnEarlierRunIsRead) {
  PreferencesSandbox store;
  store.writeStore("[General]\ntheme.mode=light\n");
  EXPECT_EQ(stored(), QStringLiteral("light"));
}

// Calls made without waiting run in the order they were made: each read sees
// the write asked for just before it, and the file keeps the last write.
TEST(ZRPreferencesTest, CallsTakeEffectInTheOrderTheyWereMade) {
  PreferencesSandbox store;
  std::vector<toolkit::Pending<std::optional<QString>>> reads;
  QStringList expected;
  for (int i = 0; i < 20; ++i) {
    const QString value = i % 2 == 0 ? QStringLiteral("dark") : QStringLiteral("light");
    (void)ZRPreferences::set(value);
    // Reads are queued at i = 0, 3, 6, 9, 12, 15 and 18, so the expected texts alternate dark,
    // light, dark and so on, ending with dark. The final write, at i = 19, is light.
    if (i % 3 == 0) {
      reads.push_back(ZRPreferences::get());
      expected << value;
    }
  }
  // Only this last read is waited for. If calls run in order, its completion means that the seven
  // reads before it are done too, which the loop below checks without waiting again.
  const auto last = ZRPreferences::get();
  ASSERT_TRUE(waitFor(last));
  QStringList seen;
  for (const auto& read : reads) {
    ASSERT_TRUE(read.isCompleted()) << "an earlier read ended after a later one";
    seen << read.value().value_or(QStringLiteral("(nothing)"));
  }
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(last.value(), QStringLiteral("light"));
  EXPECT_TRUE(store.storeContent().contains("theme.mode=light"));
}

// Every way the store can fail reaches the result as the store's failure. A
// malformed file fails the read, and the next write mends it.
TEST(ZRPreferencesTest, AStoreThatCannotBeReadOrWrittenFailsTheResult) {
  struct Case {
    const char* name;
    std::function<void(PreferencesSandbox&)> spoil;
    bool readFails;
    bool writeFails;
  };
  std::vector<Case> cases = {
      {"a file cut off mid-write",
       [](PreferencesSandbox& s) { s.writeStore("[General]\ntheme.mode=light\n[Appear"); }, true,
       false},
      {"a list under the key",
       [](PreferencesSandbox& s) { s.writeStore("[General]\ntheme.mode=dark, light\n"); }, true,
       false},
      {"the store is a folder", [](PreferencesSandbox& s) { QDir().mkpath(s.storeFile()); }, true,
       true},
      {"its folder cannot be made",
       [](PreferencesSandbox& s) {
         // A plain file stands where a parent folder is needed, so the config folder cannot be
         // created. Reading still succeeds, because a store that does not exist counts as empty.
         s.writeFile(QStringLiteral("file"));
         s.moveConfigFolder(QStringLiteral("file/config"));
       },
       false, true},
      {"no settings folder is known", [](PreferencesSandbox& s) { s.moveConfigFolder(QString()); },
       true, true},
  };
  // Permission bits do not stop the superuser.
  if (::geteuid() != 0) {
    cases.push_back({"a read-only folder",
                     [](PreferencesSandbox& s) {
                       const QString folder = s.makeDir(QStringLiteral("config/zr"));
                       // Without the owner's write bit no new file can be created in the folder,
                       // while looking inside it still works.
                       QFile::setPermissions(folder,
                                             QFileDevice::ReadOwner | QFileDevice::ExeOwner);
                     },
                     false, true});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PreferencesSandbox store;
    c.spoil(store);
    // Taken after the spoiling and before any call, so it can show that failed calls left the
    // content as it was.
    const QByteArray before = store.storeContent();

    // Both calls are made before any wait. The read meets the spoiled store, not the one the write
    // may have mended, and is finished once the later write is.
    const auto read = ZRPreferences::get();
    const auto written = ZRPreferences::set(QStringLiteral("dark"));
    ASSERT_TRUE(waitFor(written));
    EXPECT_EQ(read.hasFailed(), c.readFails);
    EXPECT_EQ(written.hasFailed(), c.writeFails);
    for (const auto& failure : {read.failure(), written.failure()}) {
      if (!failure) continue;
      EXPECT_THROW(std::rethrow_exception(failure), ZRPreferencesException);
    }
    if (c.readFails && c.writeFails) {
      EXPECT_EQ(store.storeContent(), before);
    }
    if (!c.writeFails) {
      EXPECT_EQ(stored(), QStringLiteral("dark"));
    }
  }
}

TEST(ZRPreferencesTest, OnlyTheMainThreadMayCall) {
  PreferencesSandbox store;
  bool refused = false;
  std::thread([&] {
    try {
      (void)ZRPreferences::get();
    } catch (const std::logic_error&) {
      // The exception is caught inside the thread, since one that escapes a thread's function ends
      // the program. The join makes it sound to read the flag afterwards.
      refused = true;
    }
  }).join();
  EXPECT_TRUE(refused);
}

}  // namespace
