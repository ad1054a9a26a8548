// The built program, started as the user starts it (offscreen), watched
// through its window-state dump.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>
#include <ctime>

#include <QFileInfo>
#include <QJsonArray>
#include <QMap>
#include <QRect>

#include "tests/host/running_cutwell.h"
#include "tests/support/fake_rembg.h"
#include "tests/support/fixtures.h"
#include "tests/support/install_hints.h"
#include "tests/support/qt_printers.h"
#include "tests/support/scoped_env.h"

namespace {

using testsupport::allTexts;
using testsupport::RunningCutwell;
using testsupport::sizeOf;

// Each test makes a sandbox, decides which tools the program can find through its PATH, starts the
// program and waits until the dumped window state meets a condition. The expectations then read
// that one JSON snapshot, so values checked together belong to the same moment. The cases are a
// start without tools, a start with them, and a run in which some photos fail. The sandbox is
// declared first because the fake tool and the program are built on it, and locals are destroyed
// in reverse order.
const QString kTitle = QStringLiteral("ZR - background remover");

// The program searches these before PATH; a tool there cannot be hidden.
bool toolInFixedFolders() {
  // One hit is enough: exiftool alone in /usr/local/bin already gives true, since the caller needs
  // both tools to be missing.
  for (const char* folder : {"/usr/local/bin/", "/opt/homebrew/bin/"}) {
    for (const char* tool : {"exiftool", "rembg"}) {
      if (QFileInfo::exists(QString::fromLatin1(folder) + QString::fromLatin1(tool))) return true;
    }
  }
  return false;
}

TEST(CutwellTest, WithoutTheToolsShowsBothHintsAndLeavesTheWindowAlone) {
  // An empty PATH cannot hide a tool in these folders, and a tool that is found would take its
  // install hint away, so the test is skipped, not failed.
  if (toolInFixedFolders())
    GTEST_SKIP() << "exiftool or rembg in /usr/local/bin or /opt/homebrew/bin";
  testsupport::Sandbox sandbox;
  RunningCutwell cutwell(QStringLiteral(ZR_CUTWELL), sandbox,
                         sandbox.makeDir(QStringLiteral("empty")));
  const QJsonObject state = cutwell.waitForState(
      [](const QJsonObject& s) { return allTexts(s).contains(QStringLiteral("rembg")); });

  const QString texts = allTexts(state);
  EXPECT_TRUE(texts.contains(kTitle)) << texts.toStdString();
  const auto exifHint = texts.indexOf(testsupport::kExifInstallLine);
  const auto rembgHint = texts.indexOf(testsupport::kRembgInstallLine);
  // indexOf gives -1 for a missing text. Once the first hint is known to be at 0 or later, the
  // next check proves both that the second hint is there and that it comes after the first.
  ASSERT_GE(exifHint, 0) << texts.toStdString();
  EXPECT_GT(rembgHint, exifHint) << texts.toStdString();

  QStringList links;
  for (const QJsonValue& link : state[QStringLiteral("links")].toArray()) {
    links << link[QStringLiteral("text")].toString();
    // Qt writes the alpha first: ff is opaque, then ffeb3b is the yellow.
    EXPECT_EQ(link[QStringLiteral("color")].toString(), QStringLiteral("#ffffeb3b"));
    EXPECT_TRUE(link[QStringLiteral("underline")].toBool());
  }
  // Comparing whole lists also catches an extra link, a missing one or a changed order.
  EXPECT_EQ(links, (QStringList{QStringLiteral("https://exiftool.org"),
                                QStringLiteral("https://github.com/danielgatis/rembg")}));

  // The frame and title of the window resource, still resizable.
  EXPECT_EQ(state[QStringLiteral("title")].toString(), QStringLiteral("cutwell"));
  EXPECT_EQ(sizeOf(state[QStringLiteral("windowSize")]), QSize(800, 600));
  // Differing limits leave room to resize; the fixed window in the next test has them equal.
  EXPECT_NE(sizeOf(state[QStringLiteral("minimumSize")]),
            sizeOf(state[QStringLiteral("maximumSize")]));
  EXPECT_TRUE(state[QStringLiteral("maximizable")].toBool());
}

TEST(CutwellTest, WithTheToolsTheWindowIsTitledAndFixedAt700By560) {
  testsupport::Sandbox sandbox;
  testsupport::FakeRembg rembg(sandbox, QStringLiteral("tools"));
  RunningCutwell cutwell(QStringLiteral(ZR_CUTWELL), sandbox,
                         rembg.folder() + QStringLiteral(":/usr/bin"));
  // Both conditions are needed: a snapshot with the title but still maximizable could come from
  // before the window was fixed, and the size checks would then read the wrong moment.
  const QJsonObject state = cutwell.waitForState([](const QJsonObject& s) {
    return s[QStringLiteral("title")].toString() == kTitle &&
           !s[QStringLiteral("maximizable")].toBool();
  });

  EXPECT_EQ(state[QStringLiteral("title")].toString(), kTitle);
  EXPECT_EQ(sizeOf(state[QStringLiteral("size")]), QSize(700, 560));
  EXPECT_EQ(sizeOf(state[QStringLiteral("minimumSize")]), QSize(700, 560));
  EXPECT_EQ(sizeOf(state[QStringLiteral("maximumSize")]), QSize(700, 560));
  EXPECT_FALSE(state[QStringLiteral("maximizable")].toBool());
  EXPECT_TRUE(state[QStringLiteral("visible")].toBool());
  EXPECT_FALSE(allTexts(state).contains(QStringLiteral("exiftool")))
      << allTexts(state).toStdString();
  // Every plug-in the engine binds found its native half.
  EXPECT_FALSE(cutwell.output().contains("Could not register plug-in"));
}

// Stand-ins for exiftool that a killed run left in the program's own folder
// go when the window starts, as when the command line does.
TEST(CutwellTest, TheWindowsStartRemovesStandInsAKilledRunLeft) {
  if (qEnvironmentVariableIsSet("XDG_RUNTIME_DIR") || qEnvironmentVariableIsSet("XDG_CACHE_HOME"))
    GTEST_SKIP() << "the program's own folder here is outside the test's home";
  testsupport::Sandbox sandbox;
  testsupport::FakeRembg rembg(sandbox, QStringLiteral("tools"));
  const QString photo = sandbox.writeFile(QStringLiteral("50%off.jpg"), testsupport::tinyJpeg());
  const QString links = sandbox.makeDir(QStringLiteral("home/.cache/zr/cutwell/exif-links"));
  const QString left = links + QStringLiteral("/999999-1a2b3c4d.jpg");
  ASSERT_TRUE(QFile::link(photo, left));
  const struct timespec then[2] = {{::time(nullptr) - 600, 0}, {::time(nullptr) - 600, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(left).constData(), then, AT_SYMLINK_NOFOLLOW),
            0);

  RunningCutwell cutwell(QStringLiteral(ZR_CUTWELL), sandbox,
                         rembg.folder() + QStringLiteral(":/usr/bin"));
  const QJsonObject state = cutwell.waitForState(
      [](const QJsonObject& s) { return s[QStringLiteral("title")].toString() == kTitle; });
  ASSERT_EQ(state[QStringLiteral("title")].toString(), kTitle);
  EXPECT_FALSE(QFileInfo(left).isSymLink());
  EXPECT_TRUE(QFileInfo(photo).isFile());
}

// Each shown text with where it shows, so that a test from outside can click
// what a person would: after a run with failures, the outcome line's text
// and both its actions lie whole inside the window's area, at scale 1 and 2.
TEST(CutwellTest, TheStateTellsWhereEachShownTextIs) {
  for (const char* scale : {"1", "2"}) {
    SCOPED_TRACE(scale);
    // Qt reads this variable when the program starts, so it has to be set before the launch below;
    // its scope is one pass of the loop.
    const testsupport::ScopedEnvVar scaled("QT_SCALE_FACTOR", QByteArray(scale));
    testsupport::Sandbox sandbox;
    // Both "broken" file names match this text and a.jpg does not, which gives one success and two
    // failures: the "1 of 3 photos done" looked up below.
    testsupport::FakeRembg rembg(sandbox, QStringLiteral("tools"),
                                 {.failWhenArgumentsHold = "broken"});
    const QStringList photos{
        sandbox.writeFile(QStringLiteral("trip/a.jpg"), testsupport::tinyJpeg()),
        sandbox.writeFile(QStringLiteral("trip/broken 1.jpg"), "not a photo"),
        sandbox.writeFile(QStringLiteral("trip/broken 2.jpg"), "not a photo")};
    RunningCutwell cutwell(QStringLiteral(ZR_CUTWELL), sandbox,
                           rembg.folder() + QStringLiteral(":/usr/bin:/bin"), {}, photos);
    const QJsonObject state = cutwell.waitForState([](const QJsonObject& s) {
      // This looks for a whole entry of the array, not for a part of the joined texts.
      return s[QStringLiteral("texts")].toArray().contains(QStringLiteral("Show failures"));
    });
    ASSERT_TRUE(allTexts(state).contains(QStringLiteral("Show failures")))
        << allTexts(state).toStdString();
    EXPECT_EQ(state[QStringLiteral("scale")].toDouble(), QByteArray(scale).toDouble());

    const QJsonObject position = state[QStringLiteral("position")].toObject();
    const QRect area(
        QPoint(position[QStringLiteral("x")].toInt(), position[QStringLiteral("y")].toInt()),
        sizeOf(state[QStringLiteral("size")]));
    const QJsonArray texts = state[QStringLiteral("texts")].toArray();
    // Keyed by text, so a text shown twice keeps only its last rectangle.
    QMap<QString, QRect> where;
    for (const QJsonValue& shown : state[QStringLiteral("textRects")].toArray()) {
      const QString text = shown[QStringLiteral("text")].toString();
      EXPECT_TRUE(texts.contains(text)) << text.toStdString();
      where[text] =
          QRect(shown[QStringLiteral("x")].toInt(), shown[QStringLiteral("y")].toInt(),
                shown[QStringLiteral("width")].toInt(), shown[QStringLiteral("height")].toInt());
    }
    const QStringList summary =
        QStringList(where.keys()).filter(QStringLiteral("1 of 3 photos done"));
    // Only part of the outcome line is known here, so its full text is taken from the keys;
    // exactly one match makes first() valid and unambiguous.
    ASSERT_EQ(summary.size(), 1) << allTexts(state).toStdString();
    for (const QString& text :
         {summary.first(), QStringLiteral("Open folder"), QStringLiteral("Show failures"),
          QStringLiteral("Drop images here")}) {
      SCOPED_TRACE(text.toStdString());
      // Checked before the lookups because operator[] on a QMap inserts an empty rectangle for a
      // missing key.
      ASSERT_TRUE(where.contains(text));
      EXPECT_FALSE(where[text].isEmpty());
      const QRect& rect = where[text];
      EXPECT_TRUE(area.contains(rect))
          << rect.x() << "," << rect.y() << " " << rect.width() << "x" << rect.height();
    }
    // y grows downwards and bottom() is the last row inside: a text at y 100 with height 20 ends
    // at 119, so the outcome line must start at 120 or lower.
    EXPECT_LT(where[QStringLiteral("Drop images here")].bottom(), where[summary.first()].top())
        << "the outcome line is below the zone";
  }
}

}  // namespace
