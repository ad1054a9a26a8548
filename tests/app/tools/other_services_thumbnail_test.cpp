// The thumbnail check shared by FileToThumbnailService and FileToPreviewService:
// `mutool` from version 1.24.0 on, or else `convert`.
#include <gtest/gtest.h>

#include <QFile>
#include <QString>
#include <optional>

#include "app/tools/exceptions/local_service_not_present_exception.h"
#include "app/tools/services/file_to_preview_service.h"
#include "app/tools/services/file_to_thumbnail_service.h"
#include "tests/support/fresh_context.h"
#include "tests/support/rerooted_system_env.h"
#include "tests/support/sandbox.h"
#include "tests/support/scoped_env.h"
#include "toolkit/foundation/child_process.h"
#include "toolkit/foundation/semantic_version.h"

namespace {

using testsupport::inFreshContext;

// What a test reads back from one of the two services.
struct Outcome {
  // Stays nullopt until a check succeeds; the tests never expect false.
  std::optional<bool> present;
  // Empty when no mutool was found, and also when one was found but its version is too old.
  QString mutoolPath;
  QString convertPath;
};

// Both services run the same check, each on its own instance and fields.
struct ServiceCase {
  const char* label;
  bool (*check)();
  // Must be called in the same context as the check. In another one it would read a different
  // instance, whose fields are still unset.
  Outcome (*state)();
};

template <typename Service>
ServiceCase serviceCase(const char* label) {
  return {label, [] { return Service::instance().isPresent(); },
          [] {
            // The fields are copied into an Outcome, so a test compares a snapshot and not the
            // live instance.
            const Service& s = Service::instance();
            return Outcome{s.present, s.mutoolPath, s.convertPath};
          }};
}

// Lets GoogleTest show the service's label instead of the raw bytes of the struct.
void PrintTo(const ServiceCase& c, std::ostream* os) {
  *os << c.label;
}

// PATH holds one sandbox folder, the standard folders live under "root"; the
// fake tools use shell built-ins only, so nothing else needs to be on PATH.
class OtherServicesThumbnail : public testing::TestWithParam<ServiceCase> {
 protected:
  // A `mutool` whose "draw -v" runs `body`.
  // `folder` is relative to the sandbox.
  QString installMutool(const QString& folder, const QByteArray& body) const {
    // The script ignores its arguments, so the body alone decides what a version query prints.
    // Installing again at the same path replaces the earlier script, which the version loop relies
    // on.
    return sandbox.writeExecutable(folder + QStringLiteral("/mutool"), "#!/bin/sh\n" + body + "\n");
  }
  // An empty script is enough: convert counts by being found, with no version output needed.
  QString installConvert(const QString& folder) const {
    return sandbox.writeExecutable(folder + QStringLiteral("/convert"), "#!/bin/sh\n");
  }

  // These names come before the environment members because the initializer of pathVariable reads
  // pathFolder, and members are initialized in declaration order.
  const QString pathFolder = QStringLiteral("path");
  const QString standardFolder = QStringLiteral("root/usr/local/bin");

  // Must come before the members below, which all take their folders from it, and so outlives
  // them.
  testsupport::Sandbox sandbox;
  testsupport::ScopedEnvVar pathVariable{"PATH", sandbox.makeDir(pathFolder).toUtf8()};
  testsupport::RerootedSystemEnv system{sandbox.path(QStringLiteral("root"))};
  toolkit::ScopedSystemEnv installedSystem{system};
};

struct VersionCase {
  const char* label;
  // Shell lines that make up `mutool draw -v`.
  const char* mutoolBody;
  // Whether the installed mutool counts.
  bool mutoolAccepted;
};

TEST_P(OtherServicesThumbnail, MutoolCountsFromVersion1_24_0OnOrWithoutAVersion) {
  // A version is compared only when the output contains the word " version ". The row "mutool
  // 1.0.0 (draw)" lacks it and is accepted despite the low number, as is empty output. A
  // pre-release sorts below its release, so 1.24.0-rc1 is refused, while 1.25.0+build passes.
  const VersionCase versions[] = {
      {"too old", "echo 'mutool version 1.23.9'", false},
      {"oldest accepted", "echo 'mutool version 1.24.0'", true},
      {"pre-release of the oldest", "echo 'mutool version 1.24.0-rc1'", false},
      {"build part", "echo 'mutool version 1.25.0+build'", true},
      {"major beats minor", "echo 'mutool version 2.0.0'", true},
      {"padded, on standard error", "echo '  mutool version   1.24.1  ' >&2", true},
      {"old, on standard error", "echo 'mutool version 1.9.99' >&2", false},
      // Line ends become blanks, so " version " may span two lines.
      {"split over lines", "echo mutool; echo 'version 1.23.9'", false},
      // Standard output then standard error, with nothing between.
      {"joined streams", "printf 'mutool version 1.2'; printf '4.0' >&2", true},
      {"no version word", "echo 'mutool 1.0.0 (draw)'", true},
      {"no output", ":", true},
  };
  const ServiceCase service = GetParam();
  const QString convert = sandbox.path(QStringLiteral("path/convert"));
  // The round without convert has to run first, since convert is installed once and then stays for
  // all the rows of the second round.
  for (const bool withConvert : {false, true}) {
    if (withConvert) installConvert(pathFolder);
    for (const VersionCase& v : versions) {
      SCOPED_TRACE(std::string(v.label) + (withConvert ? ", with convert" : ", alone"));
      const QString mutool = installMutool(pathFolder, v.mutoolBody);
      // Either tool is enough. Version 1.23.9 alone raises, but with convert installed the same
      // version gives a successful check.
      const bool expectPresent = v.mutoolAccepted || withConvert;
      inFreshContext([&] {
        if (expectPresent) {
          EXPECT_TRUE(service.check());
        } else {
          EXPECT_THROW(service.check(), LocalServiceNotPresentException);
        }
        const Outcome outcome = service.state();
        EXPECT_EQ(outcome.present, expectPresent ? std::optional(true) : std::nullopt);
        // A refused mutool leaves its path empty even when convert makes the check succeed, so a
        // caller can tell which tool is usable.
        EXPECT_EQ(outcome.mutoolPath, v.mutoolAccepted ? mutool : QString());
        // convert is looked up and recorded even when mutool was already accepted.
        EXPECT_EQ(outcome.convertPath, withConvert ? convert : QString());
      });
    }
  }
}

TEST_P(OtherServicesThumbnail, ConvertAloneIsEnoughAndNeitherRaises) {
  const ServiceCase service = GetParam();
  inFreshContext([&] {
    EXPECT_THROW(service.check(), LocalServiceNotPresentException);
    EXPECT_THROW(service.check(), LocalServiceNotPresentException);
    EXPECT_EQ(service.state().present, std::nullopt);

    // Installed after two failures in the same context, to show that the next check searches
    // again.
    const QString convert = installConvert(standardFolder);
    EXPECT_TRUE(service.check());
    const Outcome outcome = service.state();
    EXPECT_EQ(outcome.mutoolPath, QString());
    EXPECT_EQ(outcome.convertPath, convert);
  });
}

TEST_P(OtherServicesThumbnail, LooksOnPathBeforeTheStandardFolders) {
  const ServiceCase service = GetParam();
  // An old mutool on PATH shadows a recent one in /usr/local/bin.
  installMutool(pathFolder, "echo 'mutool version 1.23.0'");
  // The search stops at the first mutool it finds. The 1.23.0 on PATH is refused and this 1.24.0
  // is not tried in its place, so mutoolPath stays empty and the check passes through convert.
  installMutool(standardFolder, "echo 'mutool version 1.24.0'");
  const QString pathConvert = installConvert(pathFolder);
  installConvert(standardFolder);
  inFreshContext([&] {
    EXPECT_TRUE(service.check());
    const Outcome outcome = service.state();
    EXPECT_EQ(outcome.mutoolPath, QString());
    EXPECT_EQ(outcome.convertPath, pathConvert);
  });
  // Found in the standard folders when PATH has neither.
  ASSERT_TRUE(QFile::remove(sandbox.path(QStringLiteral("path/mutool"))));
  ASSERT_TRUE(QFile::remove(pathConvert));
  // The earlier success was cached, so only a new context sees that the PATH copies are gone.
  inFreshContext([&] {
    EXPECT_TRUE(service.check());
    const Outcome outcome = service.state();
    EXPECT_EQ(outcome.mutoolPath, sandbox.path(standardFolder + QStringLiteral("/mutool")));
    EXPECT_EQ(outcome.convertPath, sandbox.path(standardFolder + QStringLiteral("/convert")));
  });
}

TEST_P(OtherServicesThumbnail, UnreadableVersionPassesThroughAndLeavesPresentUnset) {
  const ServiceCase service = GetParam();
  // With convert in place, a check that swallowed the error would succeed. The tests below
  // therefore prove that an unreadable version is passed on and not treated as a missing mutool.
  installConvert(pathFolder);
  // Each body contains the version word, but what follows is no full version: 1.24 has no patch
  // number, "1.24.0 beta" has a blank inside, and the third has nothing after the word. The last
  // one fails although it ends in a valid number.
  for (const char* body : {"echo 'mutool version 1.24'", "echo 'mutool version 1.24.0 beta'",
                           "echo 'mutool version'", "echo 'a version b version 1.24.0'"}) {
    SCOPED_TRACE(body);
    installMutool(pathFolder, body);
    inFreshContext([&] {
      EXPECT_THROW(service.check(), toolkit::FormatException);
      EXPECT_EQ(service.state().present, std::nullopt);
      // Nothing is cached: the next call probes again.
      EXPECT_THROW(service.check(), toolkit::FormatException);
    });
  }
}

TEST_P(OtherServicesThumbnail, MutoolThatCannotStartPassesThrough) {
  const ServiceCase service = GetParam();
  // As above, convert would be a way out, yet the start failure must still reach the caller as a
  // ProcessException.
  installConvert(pathFolder);
  // Executable bits but no interpreter line: the system refuses to run it.
  sandbox.writeExecutable(QStringLiteral("path/mutool"), "not a program\n");
  inFreshContext([&] {
    EXPECT_THROW(service.check(), toolkit::ProcessException);
    EXPECT_EQ(service.state().present, std::nullopt);
  });
}

TEST_P(OtherServicesThumbnail, AnswerIsCachedPerContext) {
  const ServiceCase service = GetParam();
  const QString mutool = installMutool(pathFolder, "echo 'mutool version 1.24.0'");
  inFreshContext([&] {
    EXPECT_TRUE(service.check());
    // Were mutool probed again, this one would fail to start.
    sandbox.writeExecutable(QStringLiteral("path/mutool"), "not a program\n");
    EXPECT_TRUE(service.check());
    ASSERT_TRUE(QFile::remove(mutool));
    EXPECT_TRUE(service.check());
    // The cached path outlives the file it names, so a successful check does not promise that the
    // tool is still there later in that context.
    EXPECT_EQ(service.state().mutoolPath, mutool);
  });
  // A new context starts without the answer. With mutool removed and no convert installed, it
  // raises.
  inFreshContext([&] { EXPECT_THROW(service.check(), LocalServiceNotPresentException); });
}

// Runs every TEST_P above once per service, with the label as the last part of the test name.
INSTANTIATE_TEST_SUITE_P(BothServices, OtherServicesThumbnail,
                         testing::Values(serviceCase<FileToThumbnailService>("FileToThumbnail"),
                                         serviceCase<FileToPreviewService>("FileToPreview")),
                         [](const testing::TestParamInfo<ServiceCase>& p) {
                           return p.param.label;
                         });

// A plain TEST, because it needs both services in one context while the fixture handles one per
// run. It therefore builds its own environment, in the same order of declaration.
TEST(OtherServicesThumbnailInstances, EachServiceKeepsItsOwnAnswer) {
  const testsupport::Sandbox sandbox;
  const testsupport::ScopedEnvVar path("PATH", sandbox.makeDir(QStringLiteral("path")).toUtf8());
  const testsupport::RerootedSystemEnv system(sandbox.path(QStringLiteral("root")));
  const toolkit::ScopedSystemEnv installedSystem(system);
  inFreshContext([&] {
    EXPECT_THROW(FileToThumbnailService::instance().isPresent(), LocalServiceNotPresentException);
    // Installed between the two checks, so the first service has failed and the second succeeds
    // within one context.
    const QString convert = sandbox.writeExecutable(QStringLiteral("path/convert"), "#!/bin/sh\n");
    EXPECT_TRUE(FileToPreviewService::instance().isPresent());
    EXPECT_EQ(FileToPreviewService::instance().convertPath, convert);
    // The success of the preview check must not leak: the thumbnail service keeps its unset fields
    // until its own check is run again.
    EXPECT_EQ(FileToThumbnailService::instance().present, std::nullopt);
    EXPECT_EQ(FileToThumbnailService::instance().convertPath, QString());
  });
}

}  // namespace
