// The services whose presence check is a plain executable lookup, and the
// install hint that every service raises when its tool is missing.
#include <gtest/gtest.h>

#include <QFile>
#include <QString>
#include <functional>
#include <optional>
#include <string>

#include "app/tools/exceptions/local_service_not_present_exception.h"
#include "app/tools/services/cpu_architecture_service.h"
#include "app/tools/services/crash_service.h"
#include "app/tools/services/file_to_preview_service.h"
#include "app/tools/services/file_to_thumbnail_service.h"
#include "app/tools/services/font_info_service.h"
#include "app/tools/services/image_info_service.h"
#include "app/tools/services/images_to_movie_service.h"
#include "app/tools/services/pdf_custom_colors_service.h"
#include "app/tools/services/pdf_info_service.h"
#include "app/tools/services/pdf_to_jpg_service.h"
#include "app/tools/services/pdf_to_text_service.h"
#include "app/tools/services/png_optimize_service.h"
#include "app/tools/services/spreadsheet_service.h"
#include "app/tools/services/sql_query_service.h"
#include "app/tools/services/vexbin_mount_service.h"
#include "tests/support/fresh_context.h"
#include "tests/support/rerooted_system_env.h"
#include "tests/support/sandbox.h"
#include "tests/support/scoped_env.h"

namespace {

using testsupport::inFreshContext;

// A machine with no tools at all: PATH holds one empty sandbox folder and the
// fixed system folders live, empty, under "root".
class EmptyMachine : public testing::Test {
 protected:
  // The stub is an empty shell script, enough for a check that only looks for an executable. The
  // returned path is what the tests expect to read back from executablePath.
  QString install(const QString& folder, const QString& name) const {
    return sandbox.writeExecutable(folder + QLatin1Char('/') + name, "#!/bin/sh\n");
  }

  // Declaration order matters here: the PATH folder and the re-rooted system are both built from
  // the sandbox, so it has to come first, and it is destroyed last.
  testsupport::Sandbox sandbox;
  QString pathFolder = sandbox.makeDir(QStringLiteral("path"));
  testsupport::ScopedEnvVar pathVariable{"PATH", pathFolder.toUtf8()};
  testsupport::ScopedEnvVar tidewire{"TIDEWIRE", std::nullopt};
  // With this root, a fixed folder such as /usr/local/bin is looked up as root/usr/local/bin
  // inside the sandbox, so tools installed on the real machine cannot change a result.
  testsupport::RerootedSystemEnv system{sandbox.path(QStringLiteral("root"))};
  // Built from the system object above, so it must be declared after it and go away before it.
  toolkit::ScopedSystemEnv installedSystem{system};
};

// The message of the LocalServiceNotPresentException that `check` raises.
std::optional<std::string> hintRaisedBy(const std::function<bool()>& check) {
  // Only the missing-tool exception is turned into a value. Another exception type escapes and
  // fails the calling test, and a check that returns, whether true or false, gives nullopt.
  try {
    check();
  } catch (const LocalServiceNotPresentException& e) {
    return e.message.toStdString();
  }
  return std::nullopt;
}

// ---------------------------------------------------------------------------
// Standard checks.

struct StandardCase {
  // Becomes the last part of the generated test name, so it must be unique among the rows and use
  // only characters that GoogleTest accepts in a name.
  const char* label;
  const char* tool;
  // Looks on PATH alone before the standard folders.
  bool pathFirst;
  // Also searches /usr/bin (before the standard folders).
  bool searchesUsrBin;
  // Plain function pointers suffice because the lambdas capture nothing. Each call asks for the
  // instance anew, so it reaches the one that belongs to the context it runs in.
  bool (*check)();
  QString (*executablePath)();
  // Has three states: the tests expect nullopt, not false, after a failed check, and true after a
  // successful one.
  std::optional<bool> (*present)();
};

// The defaults describe the common row: standard folders before PATH, and no search of /usr/bin. A
// row passes a flag only where its service differs.
template <typename Service>
StandardCase standardCase(const char* label, const char* tool, bool pathFirst = false,
                          bool searchesUsrBin = false) {
  return {label,
          tool,
          pathFirst,
          searchesUsrBin,
          [] { return Service::instance().isPresent(); },
          [] { return Service::instance().executablePath; },
          [] { return Service::instance().present; }};
}

// GoogleTest finds this overload by argument-dependent lookup and uses it to show the parameter.
// Without it, the struct would be printed as raw bytes.
void PrintTo(const StandardCase& c, std::ostream* os) {
  *os << c.label;
}

// WithParamInterface is used rather than TestWithParam because EmptyMachine already derives from
// testing::Test, and a second Test base would be ambiguous.
class OtherServicesStandard : public EmptyMachine,
                              public testing::WithParamInterface<StandardCase> {
 protected:
  QString tool() const { return QString::fromLatin1(GetParam().tool); }
};

TEST_P(OtherServicesStandard, MissingToolRaisesOnEveryCallAndLeavesPresentUnset) {
  const StandardCase c = GetParam();
  inFreshContext([&] {
    EXPECT_THROW(c.check(), LocalServiceNotPresentException);
    // The second call shows that a failure is not remembered as an answer: it raises again instead
    // of returning false.
    EXPECT_THROW(c.check(), LocalServiceNotPresentException);
    EXPECT_EQ(c.present(), std::nullopt);
    EXPECT_EQ(c.executablePath(), QString());
  });
}

TEST_P(OtherServicesStandard, FindsToolInEitherStandardFolderAndOnPath) {
  const StandardCase c = GetParam();
  // Each round has the tool in exactly one place, so the path read back proves which folder was
  // searched.
  for (const char* folder : {"root/usr/local/bin", "root/opt/homebrew/bin", "path"}) {
    SCOPED_TRACE(folder);
    const QString installed = install(QString::fromLatin1(folder), tool());
    // A success is cached for the context, so each round needs a new one. Otherwise the second
    // round would still report the path from the first.
    inFreshContext([&] {
      EXPECT_TRUE(c.check());
      EXPECT_EQ(c.executablePath(), installed);
      EXPECT_EQ(c.present(), true);
    });
    // The copy must go before the next round. If the one in /usr/local/bin stayed, a service that
    // prefers the standard folders would report it in the PATH round too.
    ASSERT_TRUE(QFile::remove(installed));
  }
}

TEST_P(OtherServicesStandard, SearchesUsrBinOnlyWhereItsRowSaysSo) {
  const StandardCase c = GetParam();
  // In this fixture /usr/bin is not on PATH, so only a service that adds that folder to its own
  // search can find the tool here.
  const QString installed = install(QStringLiteral("root/usr/bin"), tool());
  inFreshContext([&] {
    if (c.searchesUsrBin) {
      EXPECT_TRUE(c.check());
      EXPECT_EQ(c.executablePath(), installed);
    } else {
      EXPECT_THROW(c.check(), LocalServiceNotPresentException);
    }
  });
}

TEST_P(OtherServicesStandard, ChoosesBetweenPathAndStandardFolderByItsOrder) {
  const StandardCase c = GetParam();
  const QString standardCopy = install(QStringLiteral("root/usr/local/bin"), tool());
  const QString pathCopy = install(QStringLiteral("path"), tool());
  inFreshContext([&] {
    EXPECT_TRUE(c.check());
    // Both copies exist, so the order of the search decides. For example, ffmpeg has pathFirst set
    // and must come from the PATH folder, while pdfinfo must come from root/usr/local/bin.
    EXPECT_EQ(c.executablePath(), c.pathFirst ? pathCopy : standardCopy);
  });
}

TEST_P(OtherServicesStandard, AnswerIsCachedPerContext) {
  const StandardCase c = GetParam();
  inFreshContext([&] {
    EXPECT_THROW(c.check(), LocalServiceNotPresentException);
    // Installed after a failed check: found by the next one.
    const QString installed = install(QStringLiteral("root/opt/homebrew/bin"), tool());
    EXPECT_TRUE(c.check());
    // Removed after a successful check: this context does not notice.
    ASSERT_TRUE(QFile::remove(installed));
    EXPECT_TRUE(c.check());
    // The path also stays as it was found, although the file behind it is gone.
    EXPECT_EQ(c.executablePath(), installed);
  });
  // The tool is still removed, so a new context, which starts without the cached answer, raises
  // again.
  inFreshContext([&] { EXPECT_THROW(c.check(), LocalServiceNotPresentException); });
}

// The two trailing flags are pathFirst and searchesUsrBin, in that order: ffmpeg sets the first,
// and soffice has to spell out false to reach the second. The last lambda names each test after
// its label.
INSTANTIATE_TEST_SUITE_P(
    AllStandardServices, OtherServicesStandard,
    testing::Values(standardCase<FontInfoService>("FontInfo", "fc-query"),
                    standardCase<ImageInfoService>("ImageInfo", "identify"),
                    standardCase<ImagesToMovieService>("ImagesToMovie", "ffmpeg", true),
                    standardCase<PdfCustomColorsService>("PdfCustomColors", "pdftops"),
                    standardCase<PdfInfoService>("PdfInfo", "pdfinfo"),
                    standardCase<PdfToJpgService>("PdfToJpg", "convert"),
                    standardCase<PdfToTextService>("PdfToText", "pdftotext"),
                    standardCase<PngOptimizeService>("PngOptimize", "pngquant"),
                    standardCase<SpreadsheetService>("Spreadsheet", "soffice", false, true),
                    standardCase<CpuArchitectureService>("CpuArchitecture", "uname")),
    [](const testing::TestParamInfo<StandardCase>& p) { return p.param.label; });

// ---------------------------------------------------------------------------
// Install hints, byte for byte.

struct HintCase {
  const char* label;
  std::function<bool()> check;
  // "{root}" stands for the folder that holds the re-rooted system folders.
  const char* hint;
};

// The lambda captures nothing but is stored as a std::function, the type that hintRaisedBy takes.
template <typename Service>
HintCase hintCase(const char* label, const char* hint) {
  return {label, [] { return Service::instance().isPresent(); }, hint};
}

using OtherServicesHints = EmptyMachine;

TEST_F(OtherServicesHints, EveryServiceRaisesItsOwnHintWhenItsToolIsMissing) {
  // Hints that several services share are written once, so those services are held to exactly the
  // same text.
  const char* const poppler = "Use 'brew install poppler' to install Poppler PDF utilities.";
  const char* const imageMagick = "Use 'brew install imagemagick' to install ImageMagick.";
  const char* const thumbnails =
      "Use 'brew install mupdf-tools ffmpeg imagemagick' to install MuPDF, ffmpeg and "
      "ImageMagick.";
  const HintCase cases[] = {
      hintCase<CrashService>("Crash",
                             "Crash service should always throw the first time.\n"
                             "Look here: https://en.wikipedia.org/wiki/Crash_(computing)"),
      hintCase<FileToPreviewService>("FileToPreview", thumbnails),
      hintCase<FileToThumbnailService>("FileToThumbnail", thumbnails),
      hintCase<FontInfoService>("FontInfo",
                                "Use 'brew install fontconfig' to install font query utility."),
      hintCase<ImageInfoService>("ImageInfo", imageMagick),
      hintCase<ImagesToMovieService>("ImagesToMovie",
                                     "Use 'brew install ffmpeg to install ffmpeg."),
      hintCase<VexbinMountService>("VexbinMount",
                                   "Be sure to mount the Vexbin volume on local path: "
                                   "{root}/Volumes/media."),
      hintCase<PdfCustomColorsService>("PdfCustomColors", poppler),
      hintCase<PdfInfoService>("PdfInfo", poppler),
      hintCase<PdfToJpgService>("PdfToJpg", imageMagick),
      hintCase<PdfToTextService>("PdfToText", poppler),
      hintCase<PngOptimizeService>(
          "PngOptimize", "Use 'brew install pngquant' to install PNG image optimizing utility."),
      hintCase<SpreadsheetService>("Spreadsheet",
                                   "Use 'brew install --cask libreoffice' to install LibreOffice."),
      hintCase<SqlQueryService>("SqlQuery",
                                "Go to 'https://www.mono-project.com' and follow the directions "
                                "to install the Mono .NET framework."),
      hintCase<CpuArchitectureService>("CpuArchitecture", "Use 'brew install uname' to install."),
  };
  const std::string root = sandbox.path(QStringLiteral("root")).toStdString();
  for (const HintCase& c : cases) {
    SCOPED_TRACE(c.label);
    std::string expected = c.hint;
    // Only the first placeholder is replaced, and 6 is the length of "{root}". The hint ending in
    // "{root}/Volumes/media." thus names the media folder under this test's own root. Hints
    // without the placeholder are compared as they stand.
    if (const auto at = expected.find("{root}"); at != std::string::npos) {
      expected.replace(at, 6, root);
    }
    // Each check runs as the first call on a new instance. A check that does not raise yields
    // nullopt, which never equals a string, so it fails here too.
    EXPECT_EQ(inFreshContext([&] { return hintRaisedBy(c.check); }), expected);
  }
}

}  // namespace
