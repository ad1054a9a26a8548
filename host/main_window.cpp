#include "host/main_window.h"

#include "app/src/batch/batch_tools.h"
#include "host/register_generated_plugins.h"
#include "toolkit/plugins/native/open_request_plugin.h"
#include "toolkit/plugins/native/preference_store_plugin.h"
#include "toolkit/plugins/native/window_manager_plugin.h"
#include "ui_main_window.h"

#include <QPointer>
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
    auto* current = engineView_->registry().find<toolkit::PreferenceStorePlugin>();
    if (!current) return;
    try {
      current->set(key, warm ? QStringLiteral("0") : QStringLiteral("1"));
    } catch (const std::runtime_error& refusal) {
      // The choice still holds for this session; only a later start forgets it.
      std::fprintf(stderr, "cutwell: the setting could not be kept: %s\n", refusal.what());
    }
  });
}
