#include "host/main_window.h"

#include "app/src/batch/batch_bound.h"
#include "app/src/batch/batch_tools.h"
#include "host/register_generated_plugins.h"
#include "toolkit/foundation/system_env.h"
#include "toolkit/plugins/native/open_request_plugin.h"
#include "toolkit/plugins/native/preference_store_plugin.h"
#include "toolkit/plugins/native/window_manager_plugin.h"
#include "ui_main_window.h"

#include <QActionGroup>
#include <QMenu>
#include <QPointer>
#include <algorithm>
#include <cstdio>
#include <stdexcept>

MainWindow::MainWindow(toolkit::EngineOptions engine) : ui_(std::make_unique<Ui::MainWindow>()) {
  ui_->setupUi(this);
  awakeFromNib(std::move(engine));
}

MainWindow::~MainWindow() = default;

void MainWindow::openPaths(const QStringList& paths) {
  if (paths.isEmpty()) return;
  openRequests().post({.kind = toolkit::OpenRequest::Kind::paths, .paths = paths});
}

void MainWindow::endFromOutside() {
  if (auto* manager = engineView_->registry().find<toolkit::WindowManagerPlugin>()) {
    manager->endFromOutside();
  } else {
    close();
  }
}

toolkit::OpenRequestPlugin& MainWindow::openRequests() const {
  return engineView_->registry().require<toolkit::OpenRequestPlugin>();
}

void MainWindow::awakeFromNib(toolkit::EngineOptions engine) {
  engineView_ = new toolkit::EngineView(std::move(engine));
  // Only the size is kept: a position set here would pin the window to the
  // resource's corner instead of letting the window manager place it.
  const QSize frame = size();
  // The resource's stand-in content goes; the window owns the view from here.
  setCentralWidget(engineView_);
  resize(frame);
  RegisterGeneratedPlugins(engineView_->registry());
  baseAwakeFromNib();
}

void MainWindow::baseAwakeFromNib() {
  connect(ui_->quitAction, &QAction::triggered, this, &QWidget::close);
  // The application decides, as for a drop, whether it takes files now.
  connect(ui_->addPhotosAction, &QAction::triggered, this,
          [this] { openRequests().post({.kind = toolkit::OpenRequest::Kind::chooseFiles}); });
  connect(ui_->addFolderAction, &QAction::triggered, this,
          [this] { openRequests().post({.kind = toolkit::OpenRequest::Kind::chooseFolder}); });
  bindWarmWorkersSetting();
  bindPhotosAtOnceSetting();
  // While the application refuses files (a run is busy), so do the commands.
  openRequests().onAcceptingChanged =
      [addPhotos = QPointer<QAction>(ui_->addPhotosAction),
       addFolder = QPointer<QAction>(ui_->addFolderAction)](bool accepting) {
        for (QAction* action : {addPhotos.data(), addFolder.data()}) {
          if (action) action->setEnabled(accepting);
        }
      };
}

void MainWindow::bindWarmWorkersSetting() {
  const QString key = QString::fromLatin1(BatchTools::kPerPhotoPreference);
  auto* store = engineView_->registry().find<toolkit::PreferenceStorePlugin>();
  if (!store) return;
  const std::optional<QVariant> perPhoto = store->get(key);
  ui_->warmWorkersAction->setChecked(!perPhoto || perPhoto->toString() != QLatin1String("1"));
  connect(ui_->warmWorkersAction, &QAction::toggled, this, [this, key](bool warm) {
    keepSetting(key, warm ? QStringLiteral("0") : QStringLiteral("1"));
  });
}

void MainWindow::bindPhotosAtOnceSetting() {
  const QString key = QString::fromLatin1(BatchTools::kPhotosAtOncePreference);
  QMenu* menu = ui_->photosAtOnceMenu;
  auto* store = engineView_->registry().find<toolkit::PreferenceStorePlugin>();
  if (!store) {
    menu->setEnabled(false);
    return;
  }
  if (const std::optional<int> jobs = jobsVariable().jobs) {
    menu->addAction(QStringLiteral("%1 at once, set by %2").arg(*jobs).arg(kJobsVariable))
        ->setEnabled(false);
    menu->addSeparator();
  }
  const std::optional<QVariant> kept = store->get(key);
  const int chosen = kept ? parseJobCount(kept->toString()).value_or(0) : 0;
  auto* choices = new QActionGroup(menu);
  // A count kept on a machine with more processors stays listed, and chosen.
  const int largest = std::max(toolkit::SystemEnv::current().logicalProcessorCount(), chosen);
  for (int count = 0; count <= largest; ++count) {
    QAction* choice =
        menu->addAction(count == 0 ? QStringLiteral("&Automatic") : QString::number(count));
    if (count == 0) {
      choice->setToolTip(QStringLiteral("A third of the processors: %1 on this machine")
                             .arg(automaticBatchBound()));
    }
    choice->setCheckable(true);
    choice->setChecked(count == chosen);
    choices->addAction(choice);
    connect(choice, &QAction::triggered, this, [this, key, count] {
      keepSetting(key, count == 0 ? QStringLiteral("automatic") : QString::number(count));
    });
    if (count == 0) menu->addSeparator();
  }
}

void MainWindow::keepSetting(const QString& key, const QString& value) {
  auto* store = engineView_->registry().find<toolkit::PreferenceStorePlugin>();
  if (!store) return;
  try {
    store->set(key, value);
  } catch (const std::runtime_error& refusal) {
    // The choice still holds for this session; only a later start forgets it.
    std::fprintf(stderr, "cutwell: the setting could not be kept: %s\n", refusal.what());
  }
}
