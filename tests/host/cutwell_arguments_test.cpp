// How cutwell reads its arguments: only the command line's own options start
// the command line; photos and folders alone open the window, which takes
// them like a drop; Qt's own options reach Qt.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <optional>
#include <string>

#include "app/src/cli/command_line_options.h"
#include "app/src/cli/program_options.h"
#include "host/command_line.h"
#include "tests/host/running_cutwell.h"
#include "tests/host/virtual_display.h"
#include "tests/support/fake_rembg.h"
#include "tests/support/fixtures.h"
#include "tests/support/qt_printers.h"

namespace {

using testsupport::RunningCutwell;

const QString kTitle = QStringLiteral("ZR - background remover");

bool wants(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), "cutwell");
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  return wantsCommandLine(static_cast<int>(argv.size()), argv.data());
}

std::optional<std::string> unknown(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), "cutwell");
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  return unknownWindowOption(static_cast<int>(argv.size()), argv.data());
}

// For the window, a word that begins with "-" is one of Qt's documented
// options (with its value) or a mistake, found before Qt starts.
TEST(CutwellArgumentsTest, AnOptionNeitherOursNorQtsIsFoundBeforeQtStarts) {
  struct Case {
    std::vector<std::string> arguments;
    std::optional<std::string> unknown;
  };
  const Case cases[] = {
      {{"photo.jpg"}, std::nullopt},
      {{"-platform", "offscreen", "photo.jpg"}, std::nullopt},
      {{"--platform", "offscreen"}, std::nullopt},
      {{"-style=fusion", "-reverse", "-nograb", "-sync", "-widgetcount"}, std::nullopt},
      {{"-qwindowtitle", "-odd title", "-qwindowgeometry", "10x10", "-qwindowicon", "i.png"},
       std::nullopt},
      {{"-display", ":1", "-geometry", "10x10", "-session", "s", "-stylesheet", "a.qss"},
       std::nullopt},
      {{"-plugin", "p", "-platformpluginpath", "/p", "-platformtheme", "t", "-dograb"},
       std::nullopt},
      {{"-fontengine", "f", "-name", "n", "-title", "t", "-visual", "v", "-ncols", "2", "-cmap",
        "c"},
       std::nullopt},
      {{"--screenshot", "shot.png", "--report-first-frame"}, std::nullopt},
      {{"--", "-odd.jpg"}, std::nullopt},
      {{"--modle", "u2net", "x.jpg"}, "--modle"},
      {{"-style", "fusion", "-x", "photo.jpg"}, "-x"},
      {{"photo.jpg", "-"}, "-"},
      {{"-platformx"}, "-platformx"},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (const std::string& argument : c.arguments) shown += argument + " ";
    EXPECT_EQ(unknown(c.arguments), c.unknown) << shown;
  }
}

TEST(CutwellArgumentsTest, OnlyTheCommandLinesOwnOptionsStartIt) {
  struct Case {
    std::vector<std::string> arguments;
    bool commandLine;
  };
  const Case cases[] = {
      {{}, false},
      {{"photo.jpg"}, false},
      {{"photo.jpg", "folder/"}, false},
      {{"-platform", "xcb"}, false},
      {{"-style", "fusion", "photo.jpg"}, false},
      {{"--screenshot", "shot.png"}, false},
      {{"--", "-m"}, false},  // a photo named "-m"
      {{"-m", "u2net", "photo.jpg"}, true},
      {{"photo.jpg", "--model", "u2net"}, true},
      {{"--model=u2net", "photo.jpg"}, true},
      {{"-j", "2", "photo.jpg"}, true},
      {{"--jobs=2"}, true},
      {{"photo.jpg", "--per-photo"}, true},
      {{"-h"}, true},
      {{"--help"}, true},
      {{"--version"}, true},
      {{"--list-models"}, true},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (const std::string& argument : c.arguments) shown += argument + " ";
    EXPECT_EQ(wants(c.arguments), c.commandLine) << shown;
  }
}

// One table says which options are the command line's and which the
// window's: the host's choice before the library loads and the library's own
// parser read it alike, row by row.
TEST(CutwellArgumentsTest, EveryOptionOfTheTableIsReadAlikeByTheHostAndTheParser) {
  for (const ProgramOptions::Option& option : ProgramOptions::kOptions) {
    const std::string name(option.name);
    SCOPED_TRACE(name);
    const QString written = QString::fromStdString(name);
    // A value the option takes that the parser accepts, so the reading
    // gets past it.
    const QString value = option.meaning == ProgramOptions::Meaning::jobs ? QStringLiteral("2")
                                                                          : QStringLiteral("u2net");
    QStringList arguments = {QStringLiteral("--model"), QStringLiteral("u2net"), written};
    if (option.takesValue) arguments << value;
    arguments << QStringLiteral("photo.jpg");
    const ParsedCommandLine parsed = parseCommandLine(arguments);
    switch (option.use) {
      case ProgramOptions::Use::commandLine: {
        EXPECT_TRUE(wants({name}));
        EXPECT_TRUE(wants({"photo.jpg", name + "=x"}));
        EXPECT_TRUE(parsed.options.has_value()) << parsed.error.toStdString();
        const ParsedCommandLine valueMissing = parseCommandLine({written});
        if (option.takesValue) {
          EXPECT_FALSE(valueMissing.options.has_value()) << "its value is missing";
        } else if (option.name.starts_with("--")) {
          EXPECT_EQ(parseCommandLine({written + QStringLiteral("=x")}).error,
                    written + QStringLiteral(" takes no value"));
        }
        break;
      }
      case ProgramOptions::Use::window: {
        std::vector<std::string> forWindow = {name};
        if (option.takesValue) forWindow.push_back("-value");
        forWindow.push_back("-odd");
        EXPECT_FALSE(wants(forWindow));
        EXPECT_EQ(unknown(forWindow), "-odd") << "its value taken as the table says";
        forWindow[0] = "-" + name;
        EXPECT_EQ(unknown(forWindow), "-odd") << "also with two dashes";
        EXPECT_EQ(parsed.error, QStringLiteral("unknown option ") + written)
            << "the command line has no window options";
        break;
      }
    }
  }
}

// The photos of the console's lines that begin with `prefix` ("IN: " as
// each starts, "OUT: " as each is collected), in the order written.
QStringList photosOfLines(const QByteArray& output, const QByteArray& prefix) {
  QStringList photos;
  for (const QByteArray& line : output.split('\n')) {
    if (line.startsWith(prefix)) photos << QString::fromUtf8(line.mid(prefix.size()));
  }
  return photos;
}

bool batchEnded(const QByteArray& output) {
  return output.contains("\n0:00:");
}

TEST(CutwellArgumentsTest, PhotosAndFoldersGivenOpenTheWindowAndRunWithItsModel) {
  testsupport::Sandbox sandbox;
  testsupport::FakeRembg rembg(sandbox, QStringLiteral("tools"));
  const QString single = sandbox.writeFile(QStringLiteral("single.jpg"), testsupport::tinyJpeg());
  const QString a = sandbox.writeFile(QStringLiteral("trip/a.jpg"), testsupport::tinyJpeg());
  const QString b = sandbox.writeFile(QStringLiteral("trip/day 2/b.png"), testsupport::tinyPng());
  sandbox.writeFile(QStringLiteral("trip/notes.txt"), "not a photo");
  // Results of an earlier run are not photos to cut again.
  sandbox.writeFile(QStringLiteral("trip/u2net/a.png"), testsupport::tinyPng());

  RunningCutwell cutwell(QStringLiteral(ZR_CUTWELL), sandbox,
                         rembg.folder() + QStringLiteral(":/usr/bin:/bin"), QString(),
                         {single, sandbox.path(QStringLiteral("trip")) + QLatin1Char('/')});
  const QByteArray output = cutwell.waitForOutput(batchEnded);
  ASSERT_TRUE(batchEnded(output)) << output.toStdString();
  const QJsonObject state = cutwell.waitForState(
      [](const QJsonObject& s) { return s[QStringLiteral("title")].toString() == kTitle; });
  EXPECT_EQ(state[QStringLiteral("title")].toString(), kTitle)
      << "the window, not the command line";

  // Started in the order given: the file, then the folder's photos in name
  // order. Several may run at once and end in any order.
  EXPECT_EQ(photosOfLines(output, "IN: "), (QStringList{single, a, b})) << output.toStdString();
  QStringList finished = photosOfLines(output, "OUT: ");
  QStringList given{single, a, b};
  finished.sort();
  given.sort();
  EXPECT_EQ(finished, given) << output.toStdString();
  for (const QStringList& call : rembg.calls())
    EXPECT_EQ(call.mid(1, 2), (QStringList{"-m", "isnet-general-use"}));
  for (const QString& result : {sandbox.path(QStringLiteral("isnet-general-use/single.png")),
                                sandbox.path(QStringLiteral("trip/isnet-general-use/a.png")),
                                sandbox.path(QStringLiteral("trip/day 2/isnet-general-use/b.png"))})
    EXPECT_TRUE(QFileInfo(result).isFile()) << result.toStdString();
  EXPECT_EQ(rembg.calls().size(), 3);
}

TEST(CutwellArgumentsTest, QtsPlatformOptionOpensTheWindowThere) {
  if (const QString why = testsupport::VirtualDisplay::unavailableReason(); !why.isEmpty())
    GTEST_SKIP() << why.toStdString();
  testsupport::VirtualDisplay display;
  ASSERT_FALSE(display.name().isEmpty());
  testsupport::Sandbox sandbox;
  testsupport::FakeRembg rembg(sandbox, QStringLiteral("tools"));
  // The environment says offscreen: only the argument can bring the X server.
  RunningCutwell cutwell(QStringLiteral(ZR_CUTWELL), sandbox,
                         rembg.folder() + QStringLiteral(":/usr/bin:/bin"), display.name(),
                         {QStringLiteral("-platform"), QStringLiteral("xcb")});
  // The icon comes once the window has painted.
  const QJsonObject state = cutwell.waitForState([](const QJsonObject& s) {
    return s[QStringLiteral("title")].toString() == kTitle &&
           s[QStringLiteral("visible")].toBool() &&
           !s[QStringLiteral("iconSizes")].toArray().isEmpty();
  });
  EXPECT_EQ(state[QStringLiteral("title")].toString(), kTitle);
  EXPECT_EQ(state[QStringLiteral("platform")].toString(), QStringLiteral("xcb"));
  EXPECT_TRUE(state[QStringLiteral("visible")].toBool());
  // The program's own icon, in the sizes desktops pick from.
  QList<int> sizes;
  for (const QJsonValue& size : state[QStringLiteral("iconSizes")].toArray()) sizes << size.toInt();
  for (const int wanted : {16, 32, 48, 256}) EXPECT_TRUE(sizes.contains(wanted)) << wanted;
}

}  // namespace
