#include "host/main_window.h"

#include "host/register_generated_plugins.h"
#include "ui_main_window.h"

MainWindow::MainWindow(toolkit::EngineOptions engine) : ui_(std::make_unique<Ui::MainWindow>()) {
  ui_->setupUi(this);
  awakeFromNib(std::move(engine));
}

MainWindow::~MainWindow() = default;

void MainWindow::awakeFromNib(toolkit::EngineOptions engine) {
  engineView_ = new toolkit::EngineView(std::move(engine));
  const QRect frame = geometry();
  // The resource's stand-in content goes; the window owns the view from here.
  setCentralWidget(engineView_);
  setGeometry(frame);
  RegisterGeneratedPlugins(engineView_->registry());
  baseAwakeFromNib();
}

void MainWindow::baseAwakeFromNib() {
  connect(ui_->quitAction, &QAction::triggered, this, &QWidget::close);
}
