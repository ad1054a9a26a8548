// The installed program: `cmake --install` lays it out, and it starts from
// there with nothing of the build tree.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>

#include "tests/host/running_cutwell.h"
#include "tests/support/qt_printers.h"

namespace {

TEST(InstallTest, InstalledProgramFindsItsLibraryAndAssetsBesideItself) {
  testsupport::Sandbox sandbox;
  const QString prefix = sandbox.path(QStringLiteral("prefix"));
  QProcess install;
  install.start(QStringLiteral(ZR_CMAKE),
                {QStringLiteral("--install"), QStringLiteral(ZR_BUILD_DIR),
                 QStringLiteral("--prefix"), prefix});
  ASSERT_TRUE(install.waitForFinished(60000));
  ASSERT_EQ(install.exitCode(), 0) << install.readAllStandardError().toStdString();

  const QFileInfo link(prefix + QStringLiteral("/bin/cutwell"));
  ASSERT_TRUE(link.isSymLink());
  const QDir programDir = QFileInfo(link.canonicalFilePath()).dir();
  for (const char* file : {"cutwell", "libApp.so", "libtoolkit.so", "RERididizoroZavor.ttf",
                           "material-icons-outlined.woff2", "rembg_worker.py", "rembg_probe.py"}) {
    EXPECT_TRUE(programDir.exists(QString::fromLatin1(file))) << file;
  }
  QFile desktopEntry(prefix + QStringLiteral("/share/applications/cutwell.desktop"));
  ASSERT_TRUE(desktopEntry.open(QIODevice::ReadOnly));
  const QByteArray entry = desktopEntry.readAll();
  // Offered for photos, and handed the chosen files.
  EXPECT_TRUE(entry.contains("\nExec=cutwell %F\n"));
  EXPECT_TRUE(entry.contains(
      "\nMimeType=image/jpeg;image/png;image/webp;image/bmp;image/tiff;image/gif;\n"));
  EXPECT_TRUE(entry.contains("\nName=ZR - background remover\n"));
  EXPECT_TRUE(entry.contains("\nIcon=cutwell\n"));
  const QString validator = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
  if (validator.isEmpty()) {
    ADD_FAILURE() << "desktop-file-validate is missing: run scripts/setup";
  } else {
    QProcess validate;
    validate.setProcessChannelMode(QProcess::MergedChannels);
    validate.start(validator, {desktopEntry.fileName()});
    ASSERT_TRUE(validate.waitForFinished(30000));
    EXPECT_EQ(validate.exitCode(), 0);
    EXPECT_EQ(validate.readAll(), QByteArray()) << "no error, no warning, no hint";
  }
  const QString icons = prefix + QStringLiteral("/share/icons/hicolor/");
  EXPECT_TRUE(QFileInfo::exists(icons + QStringLiteral("scalable/apps/cutwell.svg")));
  for (const int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
    const QString png = icons + QStringLiteral("%1x%1/apps/cutwell.png").arg(size);
    EXPECT_EQ(QImage(png).size(), QSize(size, size)) << png.toStdString();
  }

  // Started through the link, with the build tree out of reach by name.
  testsupport::RunningCutwell cutwell(link.absoluteFilePath(), sandbox,
                                      sandbox.makeDir(QStringLiteral("empty")));
  const QJsonObject state = cutwell.waitForState([](const QJsonObject& s) {
    return testsupport::allTexts(s).contains(QStringLiteral("ZR - background remover"));
  });
  EXPECT_TRUE(testsupport::allTexts(state).contains(QStringLiteral("ZR - background remover")))
      << QJsonDocument(state).toJson().toStdString();
}

}  // namespace
