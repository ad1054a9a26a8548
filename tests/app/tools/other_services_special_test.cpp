// The services with a check of their own: the package manager, the crash
// service and the Vexbin volume.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QString>
#include <optional>

#include "app/tools/exceptions/local_service_not_present_exception.h"
#include "app/tools/services/brew_service.h"
#include "app/tools/services/crash_service.h"
#include "app/tools/services/vexbin_mount_service.h"
#include "tests/support/fresh_context.h"
#include "tests/support/rerooted_system_env.h"
#include "tests/support/sandbox.h"
#include "tests/support/scoped_env.h"

namespace {

using testsupport::inFreshContext;

// PATH holds one empty sandbox folder; fixed system locations live under "root".
class SandboxedMachine : public testing::Test {
 protected:
  // The order of these members matters: each initialiser uses members above it, and destruction
  // runs backwards, so the environment is restored before the sandbox object is destroyed.
  testsupport::Sandbox sandbox;
  QString pathFolder = sandbox.makeDir(QStringLiteral("path"));
  testsupport::ScopedEnvVar pathVariable{"PATH", pathFolder.toUtf8()};
  testsupport::RerootedSystemEnv system{sandbox.path(QStringLiteral("root"))};
  toolkit::ScopedSystemEnv installedSystem{system};
};

// ---------------------------------------------------------------------------
// BrewService

struct BrewCase {
  // Also the last part of the test's name, so it must be unique and hold only letters, digits or
  // underscores.
  const char* label;
  // Sandbox folder holding "brew", or nullptr for none.
  const char* folder;
  // The expected answer, which can be false even though a file was installed in the folder.
  bool found;
};

// googletest finds this by argument-dependent lookup and prints the label in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const BrewCase& c, std::ostream* os) {
  *os << c.label;
}

class OtherServicesBrew : public SandboxedMachine, public testing::WithParamInterface<BrewCase> {};

TEST_P(OtherServicesBrew, LooksInUsrLocalBinAndOnPathAndNeverRaisesWhenAbsent) {
  const BrewCase c = GetParam();
  QString installed;
  if (c.folder) {
    installed = sandbox.writeExecutable(QString::fromLatin1(c.folder) + QStringLiteral("/brew"),
                                        "#!/bin/sh\n");
  }
  inFreshContext([&] {
    BrewService& brew = BrewService::instance();
    // Starts as the wrong answer, so the comparison cannot pass on a value the call did not set.
    bool answer = !c.found;
    ASSERT_NO_THROW(answer = brew.isPresent());
    EXPECT_EQ(answer, c.found);
    EXPECT_EQ(brew.present, c.found);
    EXPECT_EQ(brew.executablePath, c.found ? installed : QString());
    // The answer is final for this context, either way.
    if (c.folder) {
      // The facts are now turned round: a brew that was found is deleted, and one that was not
      // found appears on PATH. Getting the same answer again shows that it was remembered, not
      // looked up.
      ASSERT_TRUE(QFile::remove(installed));
    }
    if (!c.found) sandbox.writeExecutable(QStringLiteral("path/brew"), "#!/bin/sh\n");
    EXPECT_EQ(brew.isPresent(), c.found);
  });
}

// The Homebrew folder case does install a file, yet expects the same as no file at all.
INSTANTIATE_TEST_SUITE_P(Folders, OtherServicesBrew,
                         testing::Values(BrewCase{"Nowhere", nullptr, false},
                                         BrewCase{"UsrLocalBin", "root/usr/local/bin", true},
                                         BrewCase{"OptHomebrewBinIsNotSearched",
                                                  "root/opt/homebrew/bin", false},
                                         BrewCase{"Path", "path", true}),
                         [](const testing::TestParamInfo<BrewCase>& p) { return p.param.label; });

// ---------------------------------------------------------------------------
// CrashService

TEST(OtherServicesCrash, RaisesOnFirstCallInEachContextThenAnswersFalse) {
  // The second round shows that raising once is counted per context and not per process.
  for (int context = 0; context < 2; ++context) {
    SCOPED_TRACE(context);
    inFreshContext([] {
      CrashService& crash = CrashService::instance();
      EXPECT_EQ(crash.present, std::nullopt);
      EXPECT_THROW(crash.isPresent(), LocalServiceNotPresentException);
      // The answer is already stored although the call raised, which is why the next call returns
      // false instead of raising again.
      EXPECT_EQ(crash.present, false);
      bool second = true;
      ASSERT_NO_THROW(second = crash.isPresent());
      EXPECT_FALSE(second);
      EXPECT_FALSE(crash.isPresent());
    });
  }
}

// ---------------------------------------------------------------------------
// VexbinMountService

class OtherServicesVexbin : public SandboxedMachine {
 protected:
  // Only the path is worked out here; the folder is missing until a test makes it.
  QString volume = sandbox.path(QStringLiteral("root/Volumes/media"));
};

TEST_F(OtherServicesVexbin, RaisesOnEveryCheckUntilMountedThenStaysTrue) {
  inFreshContext([&] {
    VexbinMountService& vexbin = VexbinMountService::instance();
    EXPECT_EQ(vexbin.volumeDirectory, std::nullopt);

    // Missing, then an empty mount point: raises every time.
    for (int attempt = 0; attempt < 2; ++attempt) {
      EXPECT_THROW(vexbin.isPresent(), LocalServiceNotPresentException);
      // Unlike the crash service, a failed check stores no answer, so the next one looks at the
      // volume again.
      EXPECT_EQ(vexbin.present, std::nullopt);
      ASSERT_TRUE(vexbin.volumeDirectory.has_value());
      EXPECT_EQ(vexbin.volumeDirectory->path(), volume);
      // Made after the checks of the first pass, so that pass sees no folder and the second sees
      // an empty one.
      sandbox.makeDir(QStringLiteral("root/Volumes/media"));
    }
    EXPECT_THROW(vexbin.isPresent(), LocalServiceNotPresentException);

    // One entry is what turns the empty folder into a mounted volume.
    const QString entry = sandbox.writeFile(QStringLiteral("root/Volumes/media/clip.mov"));
    EXPECT_TRUE(vexbin.isPresent());
    EXPECT_EQ(vexbin.present, true);

    // Unmounted afterwards: this context keeps its answer.
    ASSERT_TRUE(QFile::remove(entry));
    EXPECT_TRUE(vexbin.isPresent());
  });
}

TEST(OtherServicesVexbinEntries, AnyKindOfDirectEntryCountsAsMounted) {
  struct EntryCase {
    const char* label;
    // Puts one entry into the mount point `media`.
    bool (*make)(const QString& media);
  };
  // The hidden file and the dangling link are entries that a plain directory listing can leave
  // out. The link points to a name beside the mount point that is never created, so the link
  // itself has to count, not its target.
  const EntryCase cases[] = {
      {"file",
       [](const QString& media) { return QFile(media + "/clip.mov").open(QIODevice::WriteOnly); }},
      {"hidden file",
       [](const QString& media) { return QFile(media + "/.hidden").open(QIODevice::WriteOnly); }},
      {"folder", [](const QString& media) { return QDir(media).mkdir("sub"); }},
      {"dangling link",
       [](const QString& media) { return QFile::link(media + "/../gone", media + "/link"); }},
  };
  for (const EntryCase& c : cases) {
    SCOPED_TRACE(c.label);
    // Each case has its own sandbox, so an entry left by an earlier case cannot make a later one
    // pass.
    const testsupport::Sandbox sandbox;
    ASSERT_TRUE(c.make(sandbox.makeDir(QStringLiteral("root/Volumes/media"))));
    const testsupport::RerootedSystemEnv system(sandbox.path(QStringLiteral("root")));
    const toolkit::ScopedSystemEnv installedSystem(system);
    // Without a new context, the true remembered from the first case would answer for the others.
    EXPECT_TRUE(inFreshContext([] { return VexbinMountService::instance().isPresent(); }));
  }
}

}  // namespace
