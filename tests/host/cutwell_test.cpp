// The built program, started as the user starts it (offscreen), watched
// through its window-state dump.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QJsonArray>

#include "tests/host/running_cutwell.h"
#include "tests/support/fake_rembg.h"
#include "tests/support/install_hints.h"
#include "tests/support/qt_printers.h"

namespace {

using testsupport::allTexts;
using testsupport::RunningCutwell;
using testsupport::sizeOf;

const QString kTitle = QStringLiteral("ZR - background remover");

// The program searches these before PATH; a tool there cannot be hidden.
bool toolInFixedFolders() {
  for (const char* folder : {"/usr/local/bin/", "/opt/homebrew/bin/"}) {
    for (const char* tool : {"exiftool", "rembg"}) {
      if (QFileInfo::exists(QString::fromLatin1(folder) + QString::fromLatin1(tool))) return true;
    }
  }
  return false;
}

TEST(CutwellTest, WithoutTheToolsShowsBothHintsAndLeavesTheWindowAlone) {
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
  ASSERT_GE(exifHint, 0) << texts.toStdString();
  EXPECT_GT(rembgHint, exifHint) << texts.toStdString();

  QStringList links;
  for (const QJsonValue& link : state[QStringLiteral("links")].toArray()) {
    links << link[QStringLiteral("text")].toString();
    EXPECT_EQ(link[QStringLiteral("color")].toString(), QStringLiteral("#ffffeb3b"));
    EXPECT_TRUE(link[QStringLiteral("underline")].toBool());
  }
  EXPECT_EQ(links, (QStringList{QStringLiteral("https://exiftool.org"),
                                QStringLiteral("https://github.com/danielgatis/rembg")}));

  // The frame and title of the window resource, still resizable.
  EXPECT_EQ(state[QStringLiteral("title")].toString(), QStringLiteral("cutwell"));
  EXPECT_EQ(sizeOf(state[QStringLiteral("windowSize")]), QSize(800, 600));
  EXPECT_NE(sizeOf(state[QStringLiteral("minimumSize")]),
            sizeOf(state[QStringLiteral("maximumSize")]));
  EXPECT_TRUE(state[QStringLiteral("maximizable")].toBool());
}

TEST(CutwellTest, WithTheToolsTheWindowIsTitledAndFixedAt700By560) {
  testsupport::Sandbox sandbox;
  testsupport::FakeRembg rembg(sandbox, QStringLiteral("tools"));
  RunningCutwell cutwell(QStringLiteral(ZR_CUTWELL), sandbox,
                         rembg.folder() + QStringLiteral(":/usr/bin"));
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

}  // namespace
