#include "app/tools/local_services.h"

#include <gtest/gtest.h>
#include <QFile>

#include "app/tools/exceptions/local_service_not_present_exception.h"
#include "app/tools/services/remove_background_service.h"
#include "tests/support/fake_rembg.h"
#include "tests/support/fresh_context.h"
#include "tests/support/install_hints.h"
#include "tests/support/stdout_capture.h"
#include "tests/support/tool_sandbox.h"
#include "toolkit/foundation/semantic_version.h"

namespace {

using testsupport::FakeRembg;
using testsupport::inFreshContext;
using testsupport::ToolSandbox;
using LS = LocalService;

const QString kExif = testsupport::kExifHint;
// Without /usr/bin on the PATH there is no pipx either.
const QString kRembg = testsupport::kRembgHintWithoutPipx;
const QString kPng =
    QStringLiteral("Use 'brew install pngquant' to install PNG image optimizing utility.");
const QString kPoppler =
    QStringLiteral("Use 'brew install poppler' to install Poppler PDF utilities.");
const QString kCrash = QStringLiteral(
    "Crash service should always throw the first time.\n"
    "Look here: https://en.wikipedia.org/wiki/Crash_(computing)");

// The message `require` raises in a fresh context, or nullopt when it passes.
std::optional<QString> requireMessage(const std::vector<LocalService>& services) {
  // Only the exception for a missing service becomes a message; any other type leaves the lambda
  // and so cannot pass for a hint.
  return inFreshContext([&]() -> std::optional<QString> {
    try {
      EXPECT_TRUE(LocalServices::require(services));
      return std::nullopt;
    } catch (const LocalServiceNotPresentException& missing) {
      return missing.message;
    }
  });
}

class LocalServicesTest : public testing::Test {
 protected:
  // Nothing installed unless a test says so.
  void SetUp() override { sandbox.setPath({QStringLiteral("bin")}); }

  // This folder is not on PATH, so exiftool is found through its fixed location under the sandbox
  // root.
  void installExiftool() {
    sandbox.writeExecutable(QStringLiteral("root/usr/local/bin/exiftool"), "#!/bin/sh\n");
  }
  ToolSandbox sandbox;
};

// A message of nullopt means that the check must pass without raising.
struct MessageCase {
  const char* name;
  std::vector<LocalService> services;
  std::optional<QString> message;
};

TEST_F(LocalServicesTest, CombinesHintsKeepingEachLineOnceInListOrder) {
  // The empty line that follows a hint counts as a line too and is kept once, at its first place.
  // One hint therefore ends in a newline, while two give hint, empty line, hint and nothing after.
  // A third hint follows the second directly, as the empty line is already used. A service that
  // answers false, such as brew, adds no text and does not make the check fail. The second crash
  // check also answers false, so that hint is raised just once.
  const MessageCase cases[] = {
      {"empty list", {}, std::nullopt},
      {"exiftool missing", {LS::exifService}, kExif + QStringLiteral("\n")},
      {"both missing",
       {LS::exifService, LS::removeBackground},
       kExif + QStringLiteral("\n\n") + kRembg},
      {"three hints",
       {LS::exifService, LS::removeBackground, LS::pngOptimize},
       kExif + QStringLiteral("\n\n") + kRembg + QStringLiteral("\n") + kPng},
      {"shared hint", {LS::pdfToText, LS::pdfInfo}, kPoppler + QStringLiteral("\n")},
      {"same hint twice", {LS::exifService, LS::exifService}, kExif + QStringLiteral("\n")},
      {"crash twice", {LS::crash, LS::crash}, kCrash + QStringLiteral("\n")},
      {"brew absent", {LS::brew}, std::nullopt},
      {"false adds nothing", {LS::brew, LS::pngOptimize}, kPng + QStringLiteral("\n")},
      {"shared line among others",
       {LS::pdfInfo, LS::pngOptimize, LS::pdfCustomColors, LS::pdfToText},
       kPoppler + QStringLiteral("\n\n") + kPng},
  };
  // A context per case keeps answers remembered in one case from deciding the next.
  for (const MessageCase& c : cases) {
    EXPECT_EQ(requireMessage(c.services), c.message) << c.name;
  }
}

TEST_F(LocalServicesTest, PassesWhenTheWorkflowToolsAreInstalled) {
  installExiftool();
  FakeRembg rembg(sandbox, QStringLiteral("bin"));
  testsupport::StdoutCapture capture;
  EXPECT_EQ(requireMessage({LS::exifService, LS::removeBackground}), std::nullopt);
  EXPECT_EQ(requireMessage({}), std::nullopt);
  EXPECT_EQ(capture.take(), QByteArray()) << "a check prints nothing";
}

TEST_F(LocalServicesTest, OnlyTheMissingToolIsReported) {
  FakeRembg rembg(sandbox, QStringLiteral("bin"));
  EXPECT_EQ(requireMessage({LS::exifService, LS::removeBackground}), kExif + QStringLiteral("\n"));
  installExiftool();
  // The tools now swap places; the next call sees it because it runs in a new context.
  QFile::remove(rembg.executable());
  EXPECT_EQ(requireMessage({LS::exifService, LS::removeBackground}), kRembg + QStringLiteral("\n"));
}

TEST_F(LocalServicesTest, CrashRaisesOncePerContext) {
  // Both calls must share this context: the crash service raises once and then answers false,
  // which the check accepts.
  inFreshContext([] {
    EXPECT_THROW(LocalServices::require({LS::crash}), LocalServiceNotPresentException);
    EXPECT_TRUE(LocalServices::require({LS::crash}));
  });
}

TEST_F(LocalServicesTest, AliasSharesOneInstanceAndItsCache) {
  const QString convert =
      sandbox.writeExecutable(QStringLiteral("root/usr/local/bin/convert"), "#!/bin/sh\n");
  inFreshContext([&] {
    EXPECT_EQ(&LocalServices::serviceFor(LS::pdfToJpg),
              &LocalServices::serviceFor(LS::pdfToJpgAlias));
    EXPECT_TRUE(LocalServices::require({LS::pdfToJpg}));
    QFile::remove(convert);  // the alias must be answered from the cache
    EXPECT_TRUE(LocalServices::require({LS::pdfToJpgAlias}));
  });
}

TEST_F(LocalServicesTest, AnyOtherFailureEndsTheCheckAtOnce) {
  // A mutool whose version text is not a version: a format failure, not a hint.
  sandbox.writeExecutable(QStringLiteral("bin/mutool"), "#!/bin/sh\necho 'mutool version one'\n");
  FakeRembg rembg(sandbox, QStringLiteral("bin"));
  inFreshContext([] {
    // exiftool is missing and listed first, so a hint is already due when mutool's version fails
    // to parse; the format failure still wins over it.
    EXPECT_THROW(
        LocalServices::require({LS::exifService, LS::fileToThumbnail, LS::removeBackground}),
        toolkit::FormatException);
    // The check listed after the failure never ran, though its tool is there.
    EXPECT_EQ(RemoveBackgroundService::instance().present, std::nullopt);
    EXPECT_EQ(RemoveBackgroundService::instance().executablePath, QString());
  });
}

TEST(LocalServiceTest, TextFormNamesTheValue) {
  EXPECT_EQ(toString(LS::brew), QStringLiteral("LocalService.brew"));
  EXPECT_EQ(toString(LS::pdfToJpgAlias), QStringLiteral("LocalService.pdfToJpgAlias"));
  EXPECT_EQ(toString(LS::cpuArchitecture), QStringLiteral("LocalService.cpuArchitecture"));
  // The count and the number below pin the list: adding a value, or moving one across
  // removeBackground, fails here.
  EXPECT_EQ(kAllLocalServices.size(), 19u);
  EXPECT_EQ(static_cast<int>(LS::removeBackground), 15);
}

}  // namespace
