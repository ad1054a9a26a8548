// A real drag between two programs on an X server (Xvfb): the desktop's XDND
// protocol carries the file list to the toolkit's drop target, as when files
// come from a file manager. Skipped where there is no Xvfb or no XTest.
#include <gtest/gtest.h>

#include <QProcess>
#include <QUrl>

#include "tests/host/virtual_display.h"
#include "tests/support/qt_printers.h"
#include "tests/support/sandbox.h"

namespace {

struct DragCase {
  const char* name;
  // How the source writes the list: percent-encoded, or raw UTF-8 paths.
  const char* mode;
};

class XdndTest : public testing::TestWithParam<DragCase> {};

TEST_P(XdndTest, DropTargetGetsEveryFileOfARealDrag) {
  if (const QString why = testsupport::VirtualDisplay::unavailableReason(); !why.isEmpty())
    GTEST_SKIP() << why.toStdString();
  testsupport::VirtualDisplay display;
  ASSERT_FALSE(display.name().isEmpty());

  testsupport::Sandbox sandbox;
  QStringList files;
  for (const char* name : {"a b.jpg", "50%off.jpg", "café.jpg", "日本.png"}) {
    files << sandbox.writeFile(QStringLiteral("dropped files/") + QString::fromUtf8(name), "x");
  }
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("DISPLAY"), display.name());
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));

  QProcess target;
  target.setProcessEnvironment(env);
  target.start(QStringLiteral(ZR_DROP_PROBE), {QStringLiteral("300"), QStringLiteral("0")});
  ASSERT_TRUE(target.waitForReadyRead(10000));
  ASSERT_EQ(target.readLine().trimmed(), "ready");

  QProcess source;
  source.setProcessEnvironment(env);
  source.start(QStringLiteral(ZR_DRAG_SOURCE),
               QStringList{QStringLiteral("400"), QStringLiteral("100"),
                           QString::fromLatin1(GetParam().mode)} +
                   files);
  const bool dropped = target.waitForFinished(20000);
  source.kill();
  source.waitForFinished();
  ASSERT_TRUE(dropped) << source.readAllStandardError().toStdString();

  QStringList received = QString::fromUtf8(target.readAllStandardOutput())
                             .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  ASSERT_FALSE(received.isEmpty());
  EXPECT_EQ(received.takeLast(), QStringLiteral("done"));
  QStringList expected;
  QStringList decoded;
  for (const QString& file : files)
    expected << QString::fromUtf8(QUrl::fromLocalFile(file).toEncoded());
  for (const QString& url : received) decoded << QUrl::fromEncoded(url.toUtf8()).toLocalFile();
  EXPECT_EQ(received, expected);
  EXPECT_EQ(decoded, files);
}

INSTANTIATE_TEST_SUITE_P(UriLists, XdndTest,
                         testing::Values(DragCase{"PercentEncoded", "encoded"},
                                         DragCase{"RawUtf8", "raw"}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
