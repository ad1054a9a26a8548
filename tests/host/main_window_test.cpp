#include "host/main_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTimer>

#include "app/src/batch/batch_bound.h"
#include "app/src/batch/batch_tools.h"
#include "host/app_delegate.h"
#include "tests/support/event_pump.h"
#include "tests/support/qt_printers.h"
#include "tests/support/scoped_env.h"
#include "tests/support/tool_sandbox.h"
#include "toolkit/engine/engine.h"
#include "toolkit/material/text.h"
#include "toolkit/plugins/native/preference_store_plugin.h"
#include "toolkit/qt/text_widget.h"

using namespace toolkit;

namespace {

// The text the window shows, once it shows one.
QString shownText(const QWidget& window) {
  for (const QWidget* widget : window.findChildren<QWidget*>()) {
    if (const auto* text = dynamic_cast<const TextWidget*>(widget)) return text->text();
  }
  return {};
}

// The window as the program builds it, with an entry point that notes which
// plug-ins were registered by the time it ran.
TEST(MainWindowTest, SetUpKeepsTheResourceFrameAndRegistersThePluginsBeforeTheEntryPoint) {
  QStringList registeredAtEntry;
  MainWindow window(EngineOptions{.entryPoint = [&] {
    registeredAtEntry = Engine::current().registry().registrarNames();
    runApp(std::make_shared<Text>(QStringLiteral("application")));
  }});
  EXPECT_EQ(window.windowTitle(), QStringLiteral("cutwell"));
  EXPECT_EQ(window.size(), QSize(800, 600));
  EXPECT_EQ(window.centralWidget(), &window.engineView());
  EXPECT_TRUE(registeredAtEntry.isEmpty());

  window.show();
  ASSERT_TRUE(testsupport::pumpEventsUntil([&] { return !registeredAtEntry.isEmpty(); }));
  EXPECT_EQ(registeredAtEntry,
            (QStringList{"FileDropPlugin", "FileSelectorPlugin", "FileOpenerPlugin",
                         "PathProviderPlugin", "ScreenInfoPlugin", "PreferenceStorePlugin",
                         "UrlLauncherPlugin", "WindowManagerPlugin", "OpenRequestPlugin"}));
  ASSERT_TRUE(testsupport::pumpEventsUntil([&] { return !shownText(window).isEmpty(); }));
  EXPECT_EQ(shownText(window), QStringLiteral("application"));
}

TEST(MainWindowTest, QuitInTheMainMenuClosesTheWindow) {
  MainWindow window(EngineOptions{});
  window.show();
  QAction* quit = nullptr;
  for (QAction* action : window.menuBar()->actions().front()->menu()->actions()) {
    if (action->shortcut() == QKeySequence(QStringLiteral("Ctrl+Q"))) quit = action;
  }
  ASSERT_NE(quit, nullptr);
  quit->trigger();
  EXPECT_FALSE(window.isVisible());
}

// The user's configuration folder moved to a folder of the test's own while
// it lives.
class ConfigFolder {
 public:
  ConfigFolder() : before_(qgetenv("XDG_CONFIG_HOME")) {
    qputenv("XDG_CONFIG_HOME", dir_.path().toUtf8());
  }
  ~ConfigFolder() { qputenv("XDG_CONFIG_HOME", before_); }
  QString path(const QString& relative) const { return dir_.path() + QLatin1Char('/') + relative; }

 private:
  QTemporaryDir dir_;
  QByteArray before_;
};

QString readAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QAction* warmWorkersSetting(MainWindow& window) {
  for (QAction* menu : window.menuBar()->actions()) {
    if (!menu->menu()) continue;
    for (QAction* action : menu->menu()->actions())
      if (action->text().remove(QLatin1Char('&')) == QStringLiteral("Warm rembg Workers"))
        return action;
  }
  return nullptr;
}

// Settings › Warm rembg Workers: on until unchecked, and the choice is kept
// in the program's one settings file, where the next window finds it.
TEST(MainWindowTest, TheWarmWorkersSettingIsKeptForTheNextWindow) {
  const QString key = QString::fromLatin1(BatchTools::kPerPhotoPreference);
  const ConfigFolder config;  // its program folder not made yet
  const struct {
    bool checkedAtStart;
    QString stored;  // after a click
  } windows[] = {
      {true, QStringLiteral("1")}, {false, QStringLiteral("0")}, {true, QStringLiteral("1")}};
  for (const auto& expected : windows) {
    MainWindow window(EngineOptions{});
    QAction* setting = warmWorkersSetting(window);
    ASSERT_NE(setting, nullptr);
    EXPECT_TRUE(setting->isCheckable());
    EXPECT_EQ(setting->isChecked(), expected.checkedAtStart);
    setting->trigger();
    EXPECT_EQ(PreferenceStorePlugin(config.path(QStringLiteral("zr/cutwell.conf")))
                  .get(key)
                  .value_or(QVariant())
                  .toString(),
              expected.stored);
  }
}

// An earlier version kept the menus' settings in ~/.config/ZR/cutwell.conf,
// beside the theme's ~/.config/zr/cutwell.conf: its values move into the one
// file once, and what the one file holds already wins.
TEST(MainWindowTest, SettingsKeptInTheEarlierFileMoveIntoTheOneFileOnce) {
  const ConfigFolder config;
  const QString one = config.path(QStringLiteral("zr/cutwell.conf"));
  const QString former = config.path(QStringLiteral("ZR/cutwell.conf"));
  QDir().mkpath(config.path(QStringLiteral("zr")));
  QDir().mkpath(config.path(QStringLiteral("ZR")));
  {
    QFile file(one);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[General]\ntheme.mode=dark\nphotos.atOnce=2\n");
  }
  {
    QFile file(former);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[General]\nrembg.perPhoto=1\nphotos.atOnce=9\n");
  }
  {
    MainWindow window(EngineOptions{});
    ASSERT_NE(warmWorkersSetting(window), nullptr);
    EXPECT_FALSE(warmWorkersSetting(window)->isChecked()) << "the moved value holds";
  }
  EXPECT_FALSE(QFileInfo::exists(former));
  EXPECT_FALSE(QFileInfo::exists(config.path(QStringLiteral("ZR")))) << "its empty folder went";
  const PreferenceStorePlugin store(one);
  EXPECT_EQ(store.get(QStringLiteral("theme.mode")), QVariant(QStringLiteral("dark")));
  EXPECT_EQ(store.get(QStringLiteral("rembg.perPhoto")), QVariant(QStringLiteral("1")));
  EXPECT_EQ(store.get(QStringLiteral("photos.atOnce")), QVariant(QStringLiteral("2")));

  // Once: a later start finds nothing to move, and a choice made since stays.
  {
    MainWindow window(EngineOptions{});
    warmWorkersSetting(window)->trigger();
  }
  {
    MainWindow window(EngineOptions{});
    EXPECT_TRUE(warmWorkersSetting(window)->isChecked());
  }
  EXPECT_TRUE(readAll(one).contains(QStringLiteral("rembg.perPhoto=0")));
}

// Settings › Photos at once: "Automatic" until another is chosen, then 1 to
// the number of processors, one at a time; the choice is kept in the same
// store as the warm-worker one. CUTWELL_JOBS, which wins over it, is named.
TEST(MainWindowTest, ThePhotosAtOnceSettingIsKeptForTheNextWindow) {
  const QString key = QString::fromLatin1(BatchTools::kPhotosAtOncePreference);
  // The sandbox's system keeps its own config folder, the settings file's.
  testsupport::ToolSandbox sandbox;
  sandbox.setLogicalProcessorCount(6);
  const auto kept = [&] {
    return PreferenceStorePlugin(sandbox.env().userConfigFolder() +
                                 QStringLiteral("/zr/cutwell.conf"))
        .get(key)
        .value_or(QVariant())
        .toString();
  };
  const testsupport::ScopedEnvVar unset("CUTWELL_JOBS", std::nullopt);
  const auto menuOf = [](MainWindow& window) -> QMenu* {
    for (QAction* menu : window.menuBar()->actions()) {
      if (!menu->menu()) continue;
      for (QAction* action : menu->menu()->actions())
        if (action->menu() && action->text().remove(QLatin1Char('&')) == "Photos at once")
          return action->menu();
    }
    return nullptr;
  };
  const auto choicesOf = [](QMenu& menu) {
    QStringList texts;
    for (QAction* action : menu.actions()) {
      if (action->isSeparator()) continue;
      texts << action->text().remove(QLatin1Char('&')) + (action->isChecked() ? "*" : "");
    }
    return texts;
  };
  const auto choose = [](QMenu& menu, const QString& text) {
    for (QAction* action : menu.actions())
      if (action->text().remove(QLatin1Char('&')) == text) action->trigger();
  };
  {
    MainWindow window(EngineOptions{});
    QMenu* menu = menuOf(window);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(choicesOf(*menu), (QStringList{"Automatic*", "1", "2", "3", "4", "5", "6"}));
    choose(*menu, QStringLiteral("4"));
    EXPECT_EQ(choicesOf(*menu), (QStringList{"Automatic", "1", "2", "3", "4*", "5", "6"}));
    EXPECT_EQ(kept(), QStringLiteral("4"));
  }
  {
    MainWindow window(EngineOptions{});
    QMenu* menu = menuOf(window);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(choicesOf(*menu), (QStringList{"Automatic", "1", "2", "3", "4*", "5", "6"}));
    choose(*menu, QStringLiteral("Automatic"));
    EXPECT_FALSE(parseJobCount(kept())) << "automatic is no count";
  }
  {
    const testsupport::ScopedEnvVar jobs("CUTWELL_JOBS", "3");
    MainWindow window(EngineOptions{});
    QMenu* menu = menuOf(window);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(choicesOf(*menu).value(0), QStringLiteral("3 at once, set by CUTWELL_JOBS"));
    EXPECT_EQ(choicesOf(*menu).value(1), QStringLiteral("Automatic*"));
  }
}

// Qt would end the loop with the last window anyway unless told otherwise:
// start from "otherwise" so that only the delegate's answer can end it.
TEST(AppDelegateTest, ClosingTheLastWindowEndsTheProgram) {
  auto* application = qobject_cast<QApplication*>(QCoreApplication::instance());
  application->setQuitOnLastWindowClosed(false);
  AppDelegate().install(*application);

  MainWindow window(EngineOptions{});
  window.show();
  QTimer::singleShot(0, &window, &QWidget::close);
  QTimer::singleShot(5000, [] { QCoreApplication::exit(2); });
  EXPECT_EQ(QCoreApplication::exec(), 0);
}

}  // namespace
