// Adding photos without dragging, in the program's real window with the App
// library running: File › Add Photos… (Ctrl+O), File › Add Folder…, and the
// drop zone reached with Tab and opened with Space. Qt's own file dialog
// answers (the one the desktop gives here); it is driven by keys, as a
// keyboard user would.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "app/appearance/widgets/zr_dark_mode_toggle_button.h"
#include "app/main.h"
#include "app/tools/services/exif_service.h"
#include "app/tools/services/remove_background_service.h"
#include "host/main_window.h"
#include "tests/support/event_pump.h"
#include "tests/support/fake_rembg.h"
#include "tests/support/fixtures.h"
#include "tests/support/preferences_sandbox.h"
#include "tests/support/qt_printers.h"
#include "tests/support/tool_sandbox.h"
#include "toolkit/engine/engine.h"
#include "toolkit/material/ink_well.h"
#include "toolkit/qt/text_widget.h"
#include "toolkit/testing/element_finder.h"
#include "toolkit/testing/render_tester.h"

namespace {

using testsupport::FakeRembg;
using testsupport::ToolSandbox;

bool shows(const QWidget& window, const QString& text) {
  for (const QWidget* widget : window.findChildren<QWidget*>()) {
    const auto* shown = dynamic_cast<const toolkit::TextWidget*>(widget);
    if (shown && shown->isVisible() && shown->text() == text) return true;
  }
  return false;
}

// Finds elements in the tree the window's engine shows.
class WindowFinder final : public toolkit::testkit::ElementFinder {
 public:
  explicit WindowFinder(MainWindow& window) : window_(window) {}

 protected:
  toolkit::Element* treeRoot() override {
    return window_.engineView().engine().view().rootElement();
  }

 private:
  MainWindow& window_;
};

class FileChooserTest : public testing::Test {
 protected:
  void SetUp() override {
    // The chooser opens in the working folder: a small one of the test's own.
    startFolder = QDir::currentPath();
    QDir::setCurrent(sandbox.makeDir(QStringLiteral("start")));
    // The main thread's services remember a tool once found: start afresh.
    ExifService::instance().present.reset();
    RemoveBackgroundService::instance().present.reset();
    sandbox.setPath({rembg.folder(), testsupport::realExiftoolFolder()});
    window = std::make_unique<MainWindow>(toolkit::EngineOptions{.entryPoint = [] { app_main(); }});
    window->show();
    // The window set-up shows the window anew once it is fixed in size; keys
    // go to it from then on.
    ASSERT_TRUE(testsupport::pumpEventsUntil([&] {
      return shows(*window, QStringLiteral("Drop images here")) &&
             window->windowTitle() == QStringLiteral("ZR - background remover") &&
             !window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint) && window->isVisible();
    }));
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(testsupport::pumpEventsUntil([&] { return window->isActiveWindow(); }));
  }

  // Answers the next file dialog by typing `typed` and pressing Enter, once
  // it is up; notes the dialog's mode.
  void answerNextDialog(const QString& typed) {
    auto* poll = new QTimer(window.get());
    QObject::connect(poll, &QTimer::timeout, [this, poll, typed] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      // The name field, where the dialog puts the keyboard focus.
      auto* field =
          dialog ? dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
      if (!field || !field->isVisible()) return;
      dialogMode = dialog->fileMode();
      dialogFilters = dialog->nameFilters();
      // A dialog still filling in its folder may overwrite the name: typed
      // again on the next tick until the dialog takes it and closes.
      QObject::connect(dialog, &QDialog::finished, poll, &QObject::deleteLater);
      field->setFocus();
      field->clear();
      QTest::keyClicks(field, typed);
      // The name completer's list may be up and would take the Enter.
      if (QWidget* completions = QApplication::activePopupWidget()) completions->hide();
      QTest::keyClick(field, Qt::Key_Return);
    });
    poll->start(100);
  }

  void TearDown() override { QDir::setCurrent(startFolder); }

  // The File menu's command whose text, without its mnemonic, is `text`.
  QAction* fileCommand(const QString& text) const {
    for (QAction* action : window->menuBar()->actions().front()->menu()->actions()) {
      if (action->text().remove(QLatin1Char('&')) == text) return action;
    }
    return nullptr;
  }

  QString resultOf(const QString& photo) const {
    const QFileInfo info(photo);
    return info.absolutePath() + QStringLiteral("/isnet-general-use/") + info.completeBaseName() +
           QStringLiteral(".png");
  }

  bool eventuallyWritten(const QStringList& results) {
    return testsupport::pumpEventsUntil(
        [&] {
          for (const QString& result : results)
            if (!QFileInfo(result).isFile()) return false;
          return shows(*window, QStringLiteral("Drop images here"));
        },
        std::chrono::seconds(60));
  }

  QString startFolder;
  // The mode the window starts in, and any switch of it, stay in here.
  testsupport::PreferencesSandbox preferences;
  ToolSandbox sandbox;
  FakeRembg rembg{sandbox, QStringLiteral("tools")};
  std::unique_ptr<MainWindow> window;
  QFileDialog::FileMode dialogMode = QFileDialog::AnyFile;
  QStringList dialogFilters;
};

TEST_F(FileChooserTest, CtrlOChoosesSeveralPhotosThroughTheImageFilter) {
  const QString a = sandbox.writeFile(QStringLiteral("in/a.jpg"), testsupport::tinyJpeg());
  const QString b = sandbox.writeFile(QStringLiteral("in/b.png"), testsupport::tinyPng());
  answerNextDialog(QStringLiteral("\"%1\" \"%2\"").arg(a, b));
  QTest::keyClick(window.get(), Qt::Key_O, Qt::ControlModifier);

  EXPECT_EQ(dialogMode, QFileDialog::ExistingFiles);
  ASSERT_EQ(dialogFilters.size(), 1);
  for (const char* pattern : {"*.jpg", "*.jpeg", "*.png", "*.webp", "*.tif", "*.gif"})
    EXPECT_TRUE(dialogFilters.front().contains(QString::fromLatin1(pattern))) << pattern;
  EXPECT_FALSE(dialogFilters.front().contains(QStringLiteral("*.txt")));
  ASSERT_TRUE(eventuallyWritten({resultOf(a), resultOf(b)}));
  EXPECT_EQ(rembg.calls().size(), 2);
}

TEST_F(FileChooserTest, AddFolderTakesThePhotosBelowItButNotEarlierResults) {
  const QString a = sandbox.writeFile(QStringLiteral("trip/a.jpg"), testsupport::tinyJpeg());
  const QString b = sandbox.writeFile(QStringLiteral("trip/day 2/b.jpg"), testsupport::tinyJpeg());
  sandbox.writeFile(QStringLiteral("trip/silueta/old.png"), testsupport::tinyPng());
  QAction* addFolder = nullptr;
  for (QAction* action : window->menuBar()->actions().front()->menu()->actions()) {
    if (action->text().remove(QLatin1Char('&')) == QStringLiteral("Add Folder…"))
      addFolder = action;
  }
  ASSERT_NE(addFolder, nullptr);
  answerNextDialog(sandbox.path(QStringLiteral("trip")));
  addFolder->trigger();

  EXPECT_EQ(dialogMode, QFileDialog::Directory);
  ASSERT_TRUE(eventuallyWritten({resultOf(a), resultOf(b)}));
  EXPECT_EQ(rembg.calls().size(), 2) << "the earlier model folder is left out";
}

TEST_F(FileChooserTest, TheFocusedDropZoneOpensTheChooserWithSpaceAndNotWhileBusy) {
  const QString a = sandbox.writeFile(QStringLiteral("in/a.jpg"), testsupport::tinyJpeg());
  // Tab through the window until the drop zone, the one large control, has the focus.
  for (int i = 0; i < 10; ++i) {
    QWidget* focused = QApplication::focusWidget();
    if (focused && focused->width() >= 300 && focused->height() >= 300) break;
    QTest::keyClick(focused ? focused : window.get(), Qt::Key_Tab);
  }
  QWidget* zone = QApplication::focusWidget();
  ASSERT_NE(zone, nullptr);
  ASSERT_GE(zone->height(), 300);

  // A slow tool keeps the run busy long enough to try.
  FakeRembg slow(sandbox, QStringLiteral("slow"), {.sleepSeconds = 1.0});
  sandbox.setPath({slow.folder(), testsupport::realExiftoolFolder()});
  answerNextDialog(QLatin1Char('"') + a + QLatin1Char('"'));
  QTest::keyClick(zone, Qt::Key_Space);
  EXPECT_EQ(dialogMode, QFileDialog::ExistingFiles);
  ASSERT_TRUE(testsupport::pumpEventsUntil(
      [&] { return shows(*window, QStringLiteral("1 Image left to process...")); }));

  // Busy: neither the zone nor the menu opens a chooser (one that opened
  // would be answered, and its mode noted).
  dialogMode = QFileDialog::AnyFile;
  answerNextDialog(QLatin1Char('"') + a + QLatin1Char('"'));
  QTest::keyClick(zone, Qt::Key_Space);
  QTest::keyClick(window.get(), Qt::Key_O, Qt::ControlModifier);
  testsupport::pumpEventsUntil([] { return false; }, std::chrono::milliseconds(300));
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_EQ(dialogMode, QFileDialog::AnyFile);

  ASSERT_TRUE(eventuallyWritten({resultOf(a)}));
  EXPECT_EQ(slow.calls().size(), 1);
}

// A run refuses more photos until it ends: the menu shows its commands for
// adding them unavailable meanwhile, as the zone shows it is busy.
TEST_F(FileChooserTest, WhileARunIsBusyTheAddCommandsAreUnavailable) {
  QAction* addPhotos = fileCommand(QStringLiteral("Add Photos…"));
  QAction* addFolder = fileCommand(QStringLiteral("Add Folder…"));
  ASSERT_NE(addPhotos, nullptr);
  ASSERT_NE(addFolder, nullptr);
  EXPECT_TRUE(addPhotos->isEnabled());
  EXPECT_TRUE(addFolder->isEnabled());

  const QString a = sandbox.writeFile(QStringLiteral("in/a.jpg"), testsupport::tinyJpeg());
  FakeRembg slow(sandbox, QStringLiteral("slow"), {.sleepSeconds = 1.0});
  sandbox.setPath({slow.folder(), testsupport::realExiftoolFolder()});
  window->openPaths({a});
  ASSERT_TRUE(testsupport::pumpEventsUntil(
      [&] { return shows(*window, QStringLiteral("1 Image left to process...")); }));
  EXPECT_FALSE(addPhotos->isEnabled());
  EXPECT_FALSE(addFolder->isEnabled());

  ASSERT_TRUE(eventuallyWritten({resultOf(a)}));
  EXPECT_TRUE(testsupport::pumpEventsUntil(
      [&] { return addPhotos->isEnabled() && addFolder->isEnabled(); }));
}

// The mode switched in the app bar reaches the menu bar and its menus at
// once, as they are drawn, not at the next start.
TEST_F(FileChooserTest, SwitchingTheModeRestylesTheMenuBarAndItsMenus) {
  QMenuBar* bar = window->menuBar();
  QMenu* file = bar->actions().front()->menu();
  // Drawn colours: a pixel of the bar right of its menus, and of the menu
  // beside its commands' texts.
  const auto barShade = [&] {
    // As the screen shows it, not as the bar would paint itself anew.
    const QPoint at = bar->mapToGlobal(QPoint(bar->width() - 3, bar->height() / 2));
    const QImage shown = bar->screen()->grabWindow(0, at.x(), at.y(), 1, 1).toImage();
    return shown.pixelColor(0, 0).lightness();
  };
  const auto menuShade = [&] {
    file->ensurePolished();
    file->adjustSize();
    return file->grab().toImage().pixelColor(file->width() - 4, file->height() / 2).lightness();
  };
  EXPECT_GT(barShade(), 128) << "light to start with";
  EXPECT_GT(menuShade(), 128);

  WindowFinder finder(*window);
  toolkit::Element* toggle = toolkit::testkit::ElementFinder::firstBelow<toolkit::InkWell>(
      finder.elementOfType<ZRDarkModeToggleButton>());
  ASSERT_NE(toggle, nullptr);
  QTest::mouseClick(toolkit::testkit::RenderTester::qwidgetOf(*toggle), Qt::LeftButton);
  ASSERT_TRUE(testsupport::pumpEventsUntil([&] { return barShade() < 128; }))
      << "the menu bar turned dark";
  EXPECT_LT(menuShade(), 128) << "and so did its menu";
  EXPECT_LT(bar->palette().color(QPalette::Window).lightness(), 128);
  EXPECT_LT(file->palette().color(QPalette::Window).lightness(), 128);
}

}  // namespace
