// The whole program at work: cutwell on an X server of its own, a fake rembg
// and the real exiftool on its PATH, and photos dragged onto its drop zone
// the way a file manager drags them (a real XDND drag). Skipped where there
// is no Xvfb or no XTest.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QJsonObject>
#include <QProcess>

#include "tests/host/running_cutwell.h"
#include "tests/host/virtual_display.h"
#include "tests/support/exif_probe.h"
#include "tests/support/fake_rembg.h"
#include "tests/support/fixtures.h"
#include "tests/support/qt_printers.h"

namespace {

using testsupport::RunningCutwell;

const QString kTitle = QStringLiteral("ZR - background remover");
// The model the page starts with.
const QString kModel = QStringLiteral("isnet-general-use");

// The line the batch writes last: its elapsed time after every OUT line.
bool batchEnded(const QByteArray& output, int photos) {
  const QList<QByteArray> lines = output.split('\n');
  int outLines = 0;
  for (const QByteArray& line : lines) {
    if (line.startsWith("OUT: ")) ++outLines;
  }
  if (outLines < photos) return false;
  // Something after the last OUT line that is neither IN nor OUT.
  for (qsizetype i = lines.size() - 1; i >= 0; --i) {
    if (lines[i].startsWith("OUT: ")) return false;
    if (!lines[i].trimmed().isEmpty() && !lines[i].startsWith("IN: ") &&
        !lines[i].startsWith("[PROCESS] ") && !lines[i].startsWith("\x1b"))
      return true;
  }
  return false;
}

TEST(CutwellDropTest, DraggedPhotosComeOutCutWithTheirExif) {
  if (const QString why = testsupport::VirtualDisplay::unavailableReason(); !why.isEmpty())
    GTEST_SKIP() << why.toStdString();
  testsupport::VirtualDisplay display;
  ASSERT_FALSE(display.name().isEmpty());

  testsupport::Sandbox sandbox;
  testsupport::FakeRembg rembg(sandbox, QStringLiteral("tools"));
  const QStringList photos{
      sandbox.writeFile(QStringLiteral("holiday photos/beach day.jpg"), testsupport::tinyJpeg()),
      sandbox.writeFile(QStringLiteral("holiday photos/café.jpg"), testsupport::tinyJpeg())};
  testsupport::exif::write(photos[0], {{QStringLiteral("Make"), QStringLiteral("Canon")}});
  testsupport::exif::write(photos[1], {{QStringLiteral("Make"), QStringLiteral("Nikon")}});
  const QString notes =
      sandbox.writeFile(QStringLiteral("holiday photos/notes.txt"), "not a photo");

  RunningCutwell cutwell(QStringLiteral(ZR_CUTWELL), sandbox,
                         rembg.folder() + QStringLiteral(":/usr/bin:/bin"), display.name());
  const QJsonObject state = cutwell.waitForState([](const QJsonObject& s) {
    return s[QStringLiteral("title")].toString() == kTitle &&
           s[QStringLiteral("visible")].toBool() &&
           s[QStringLiteral("texts")].toArray().contains(QStringLiteral("Drop images here"));
  });
  ASSERT_EQ(state[QStringLiteral("title")].toString(), kTitle);

  // The middle of the drop zone, which fills the window below the app bar.
  const QJsonObject position = state[QStringLiteral("position")].toObject();
  const int x = position[QStringLiteral("x")].toInt() + 350;
  const int y = position[QStringLiteral("y")].toInt() + 320;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("DISPLAY"), display.name());
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  QProcess source;
  source.setProcessEnvironment(env);
  source.start(QStringLiteral(ZR_DRAG_SOURCE),
               QStringList{QString::number(x), QString::number(y), QStringLiteral("encoded")} +
                   photos + QStringList{notes});

  const QByteArray output =
      cutwell.waitForOutput([](const QByteArray& out) { return batchEnded(out, 2); });
  source.kill();
  source.waitForFinished();
  ASSERT_TRUE(batchEnded(output, 2))
      << output.toStdString() << source.readAllStandardError().toStdString();

  const QString text = QString::fromUtf8(output);
  const QStringList makes{QStringLiteral("Canon"), QStringLiteral("Nikon")};
  for (qsizetype i = 0; i < photos.size(); ++i) {
    const QFileInfo photo(photos[i]);
    const QString result = photo.absolutePath() + QLatin1Char('/') + kModel + QLatin1Char('/') +
                           photo.completeBaseName() + QStringLiteral(".png");
    EXPECT_TRUE(text.contains(QStringLiteral("IN: ") + photos[i])) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("OUT: ") + photos[i])) << text.toStdString();
    ASSERT_TRUE(QFileInfo::exists(result)) << result.toStdString();
    EXPECT_EQ(testsupport::exif::read(result, {QStringLiteral("Make")})[QStringLiteral("Make")],
              makes[i]);
    EXPECT_FALSE(QFileInfo::exists(result + QStringLiteral("_original")));
  }
  EXPECT_FALSE(text.contains(notes)) << "a text file was taken for a photo";
  EXPECT_EQ(rembg.calls().size(), 2);
}

}  // namespace
