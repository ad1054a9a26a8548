#include "toolkit/engine/engine_view.h"

#include <QTimer>
#include <QVBoxLayout>

namespace toolkit {

EngineView::EngineView(EngineOptions options, QWidget* parent)
    : QWidget(parent), view_(new WidgetView(this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(view_);
  engine_ = std::make_unique<Engine>(*view_, std::move(options));
  QTimer::singleShot(0, this, [this] { engine_->start(); });
}

// The engine goes before the view it shows into.
EngineView::~EngineView() {
  engine_.reset();
}

}  // namespace toolkit
