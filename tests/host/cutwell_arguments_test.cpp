// How cutwell reads its arguments: only the command line's own options start
// the command line; photos and folders alone open the window, which takes
// them like a drop; Qt's own options reach Qt.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>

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

// The photos a run wrote, by the console's OUT lines, once the batch's
// elapsed-time line came.
QStringList finishedPhotos(const QByteArray& output) {
  QStringList photos;
  for (const QByteArray& line : output.split('\n')) {
    if (line.startsWith("OUT: ")) photos << QString::fromUtf8(line.mid(5));
  }
  return photos;
}

// The photos a run started, by the console's IN lines, in their order.
QStringList startedPhotos(const QByteArray& output) {
  QStringList photos;
  for (const QByteArray& line : output.split('\n')) {
    if (line.startsWith("IN: ")) photos << QString::fromUtf8(line.mid(4));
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

  // Started in the order given: the file, then the folder's photos in name order.
  EXPECT_EQ(startedPhotos(output), (QStringList{single, a, b})) << output.toStdString();
  EXPECT_EQ(finishedPhotos(output).size(), 3) << output.toStdString();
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
