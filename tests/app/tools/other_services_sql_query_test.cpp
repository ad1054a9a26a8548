// SqlQueryService: the Mono runtime, then the bridge program of the `tidewire`
// package, found next to the running executable, through TIDEWIRE, or in the
// working directory.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QString>
#include <optional>

#include "app/tools/exceptions/local_service_not_present_exception.h"
#include "app/tools/services/sql_query_service.h"
#include "tests/support/fresh_context.h"
#include "tests/support/rerooted_system_env.h"
#include "tests/support/sandbox.h"
#include "tests/support/scoped_env.h"

namespace {

using testsupport::inFreshContext;

// Begins with a slash because it is appended to a package folder that has none at its end.
const QString kBridge = QStringLiteral("/bin/macos/Quillrun.exe");
// Both layouts are relative to the folder of the running program; the bundle one first climbs out
// of it with "..".
const QString kWindowsLayout = QStringLiteral("data/toolkit_assets/packages/tidewire");
const QString kBundleLayout =
    QStringLiteral("../Frameworks/App.framework/Resources/toolkit_assets/packages/tidewire");

// Changes the working directory for the object's lifetime.
class ScopedWorkingDirectory {
 public:
  // The old folder is saved before the change. If the change fails, the constructor throws and the
  // destructor does not run, so nothing is left to undo.
  explicit ScopedWorkingDirectory(const QString& path) : previous_(QDir::currentPath()) {
    if (!QDir::setCurrent(path)) throw std::runtime_error("cannot enter " + path.toStdString());
  }
  ~ScopedWorkingDirectory() { QDir::setCurrent(previous_); }
  // A copy would restore the old folder a second time, at the end of its own lifetime.
  ScopedWorkingDirectory(const ScopedWorkingDirectory&) = delete;
  ScopedWorkingDirectory& operator=(const ScopedWorkingDirectory&) = delete;

 private:
  QString previous_;
};

// The program runs from "<sandbox>/app/Contents/MacOS/Program"; PATH holds one
// sandbox folder, the fixed system folders live under "root", TIDEWIRE is
// unset and the working directory is the sandbox's "work" folder.
class OtherServicesSqlQuery : public testing::Test {
 protected:
  QString installMono(const QString& folder = QStringLiteral("root/usr/local/bin")) const {
    return sandbox.writeExecutable(folder + QStringLiteral("/mono"), "#!/bin/sh\n");
  }
  // Makes the package folder `layout` next to the program and returns its path
  // as the service spells it.
  QString makeLayout(const QString& layout) const {
    sandbox.makeDir(QStringLiteral("app/Contents/MacOS/") + layout);
    // The parts are joined as text and ".." is not resolved, so the bundle layout reads
    // ".../MacOS/../Frameworks/...". Comparisons with the service's path depend on this exact
    // spelling.
    return programFolder + QLatin1Char('/') + layout;
  }

  testsupport::Sandbox sandbox;
  QString programFolder = sandbox.makeDir(QStringLiteral("app/Contents/MacOS"));
  QString workFolder = sandbox.makeDir(QStringLiteral("work"));
  testsupport::ScopedEnvVar pathVariable{"PATH", sandbox.makeDir(QStringLiteral("path")).toUtf8()};
  // Unset explicitly, so a value from the developer's own environment cannot decide where the
  // bridge is sought.
  testsupport::ScopedEnvVar tidewire{"TIDEWIRE", std::nullopt};
  // Only the path of the program is given; no such file is created by the fixture.
  testsupport::RerootedSystemEnv system{sandbox.path(QStringLiteral("root")),
                                        programFolder + QStringLiteral("/Program")};
  toolkit::ScopedSystemEnv installedSystem{system};
  // Comes last so that it is destroyed first: the process leaves the work folder before the
  // sandbox object goes.
  ScopedWorkingDirectory workingDirectory{workFolder};
};

TEST_F(OtherServicesSqlQuery, MissingMonoRaisesEveryTimeAndLeavesPresentUnset) {
  inFreshContext([] {
    SqlQueryService& sql = SqlQueryService::instance();
    EXPECT_THROW(sql.isPresent(), LocalServiceNotPresentException);
    EXPECT_THROW(sql.isPresent(), LocalServiceNotPresentException);
    // Raising stores no answer, which is why the second call raises too. The empty bridge path
    // below shows that the bridge is not looked for until Mono has been found.
    EXPECT_EQ(sql.present, std::nullopt);
    EXPECT_EQ(sql.executablePath, QString());
    EXPECT_EQ(sql.bridgePath, QString());
  });
}

TEST_F(OtherServicesSqlQuery, FindsMonoInEachOfItsFoldersAndOnPath) {
  for (const char* folder :
       {"root/usr/local/bin", "root/opt/homebrew/bin",
        "root/Library/Frameworks/Mono.framework/Versions/Current/Commands", "path"}) {
    SCOPED_TRACE(folder);
    const QString mono = installMono(QString::fromLatin1(folder));
    inFreshContext([&] {
      SqlQueryService& sql = SqlQueryService::instance();
      // No bridge anywhere: answered, not raised.
      bool answer = true;
      ASSERT_NO_THROW(answer = sql.isPresent());
      EXPECT_FALSE(answer);
      EXPECT_EQ(sql.present, false);
      // The path of Mono is kept even though the missing bridge makes the answer false.
      EXPECT_EQ(sql.executablePath, mono);
    });
    // Removed so that the next round can find Mono only in the folder it is testing.
    ASSERT_TRUE(QFile::remove(mono));
  }
}

TEST_F(OtherServicesSqlQuery, WithoutLayoutOrTidewireTheBridgeIsInTheWorkingDirectory) {
  installMono();
  inFreshContext([] {
    SqlQueryService& sql = SqlQueryService::instance();
    EXPECT_FALSE(sql.isPresent());
    // The fallback folder is ".", so the joined path is relative and resolves against the work
    // folder the fixture entered.
    EXPECT_EQ(sql.bridgePath, QStringLiteral("./bin/macos/Quillrun.exe"));
  });
  sandbox.writeFile(QStringLiteral("work/bin/macos/Quillrun.exe"));
  // A new context is needed here, since the earlier one has already settled on false.
  inFreshContext([] { EXPECT_TRUE(SqlQueryService::instance().isPresent()); });
}

TEST_F(OtherServicesSqlQuery, BridgeFoundInLayoutIsPresentAndCached) {
  installMono();
  const QString bridge = makeLayout(kWindowsLayout) + kBridge;
  sandbox.writeFile(QStringLiteral("app/Contents/MacOS/") + kWindowsLayout + kBridge);
  inFreshContext([&] {
    SqlQueryService& sql = SqlQueryService::instance();
    EXPECT_TRUE(sql.isPresent());
    EXPECT_EQ(sql.present, true);
    EXPECT_EQ(sql.bridgePath, bridge);
    // The bridge goes while the context lives on, so the next answer can only be the remembered
    // one.
    ASSERT_TRUE(QFile::remove(bridge));
    EXPECT_TRUE(sql.isPresent());
  });
  // A missing bridge is a final answer too.
  inFreshContext([&] {
    SqlQueryService& sql = SqlQueryService::instance();
    EXPECT_FALSE(sql.isPresent());
    // Putting the bridge back changes nothing in this context, because false was stored by the
    // check above.
    sandbox.writeFile(QStringLiteral("app/Contents/MacOS/") + kWindowsLayout + kBridge);
    EXPECT_FALSE(sql.isPresent());
  });
}

// findBinFolder, for each combination of layouts and TIDEWIRE.
struct BinFolderCase {
  // The two flags say which package folders are created for the case, and the last two fields give
  // the variable and the folder it should lead to.
  const char* label;
  bool windowsLayout;
  bool bundleLayout;
  // nullptr: unset.
  const char* tidewire;
  // "windows", "bundle", "." or the TIDEWIRE value expected back.
  const char* expected;
};

TEST_F(OtherServicesSqlQuery, FindBinFolderPrefersWindowsLayoutThenBundleThenTidewire) {
  // A layout beside the program wins over TIDEWIRE, and the Windows one wins over the bundle. From
  // TIDEWIRE at most one final slash is dropped, so "/opt/tidewire//" becomes "/opt/tidewire/". A
  // relative value comes back relative, and with nothing to go by the result is ".".
  const BinFolderCase cases[] = {
      {"nothing", false, false, nullptr, "."},
      {"tidewire", false, false, "/opt/tidewire", "/opt/tidewire"},
      {"tidewire with final slash", false, false, "/opt/tidewire/", "/opt/tidewire"},
      {"only the last slash goes", false, false, "/opt/tidewire//", "/opt/tidewire/"},
      {"relative tidewire", false, false, "packages/tidewire", "packages/tidewire"},
      {"bundle", false, true, "/opt/tidewire", "bundle"},
      {"windows", true, false, "/opt/tidewire", "windows"},
      {"both layouts", true, true, nullptr, "windows"},
  };
  for (const BinFolderCase& c : cases) {
    SCOPED_TRACE(c.label);
    // A sandbox per case keeps the layouts made for one case out of the next.
    const testsupport::Sandbox local;
    const QString program = local.makeDir(QStringLiteral("app/Contents/MacOS"));
    const QString windows = program + QLatin1Char('/') + kWindowsLayout;
    const QString bundle = program + QLatin1Char('/') + kBundleLayout;
    if (c.windowsLayout) local.makeDir(QStringLiteral("app/Contents/MacOS/") + kWindowsLayout);
    if (c.bundleLayout) local.makeDir(QStringLiteral("app/Contents/MacOS/") + kBundleLayout);
    // Replaces the fixture's setting for this round only; nullopt leaves the variable unset.
    const testsupport::ScopedEnvVar variable(
        "TIDEWIRE", c.tidewire ? std::optional(QByteArray(c.tidewire)) : std::nullopt);
    // Moves the running program into this case's sandbox, because the layouts are looked for
    // beside it and not beside the fixture's program.
    const testsupport::RerootedSystemEnv faked(QString(), program + QStringLiteral("/Program"));
    const toolkit::ScopedSystemEnv installed(faked);

    // Wrapping the literal in std::string compares the text; two const char pointers would be
    // compared by address.
    const QString expected = c.expected == std::string("windows") ? windows
                             : c.expected == std::string("bundle")
                                 ? bundle
                                 : QString::fromLatin1(c.expected);
    EXPECT_EQ(SqlQueryService::findBinFolder(), expected);
  }
}

TEST_F(OtherServicesSqlQuery, BundleLayoutIsFoundThroughTheRunningExecutable) {
  installMono();
  const QString bridge = makeLayout(kBundleLayout) + kBridge;
  sandbox.writeFile(QStringLiteral("app/Contents/MacOS/") + kBundleLayout + kBridge);
  inFreshContext([&] {
    SqlQueryService& sql = SqlQueryService::instance();
    // Covers the whole check, where the table above tests just the choice of folder.
    EXPECT_TRUE(sql.isPresent());
    EXPECT_EQ(sql.bridgePath, bridge);
  });
}

TEST_F(OtherServicesSqlQuery, TidewireWithFinalSlashIsUsedWithoutIt) {
  installMono();
  const QString package = sandbox.makeDir(QStringLiteral("tidewire"));
  sandbox.writeFile(QStringLiteral("tidewire") + kBridge);
  // With the slash kept, the joined path would hold "//bin", and the exact comparison below would
  // fail.
  const testsupport::ScopedEnvVar variable("TIDEWIRE", (package + QLatin1Char('/')).toUtf8());
  inFreshContext([&] {
    SqlQueryService& sql = SqlQueryService::instance();
    EXPECT_TRUE(sql.isPresent());
    EXPECT_EQ(sql.bridgePath, package + kBridge);
  });
}

TEST_F(OtherServicesSqlQuery, LayoutThatIsAFileIsSkipped) {
  // A plain file takes the place of the package folder, so a test for mere existence would wrongly
  // accept it. With no bundle layout and TIDEWIRE unset, the search ends at ".".
  sandbox.writeFile(QStringLiteral("app/Contents/MacOS/") + kWindowsLayout);
  EXPECT_EQ(SqlQueryService::findBinFolder(), QStringLiteral("."));
}

}  // namespace
