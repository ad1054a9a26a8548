#include "toolkit/qt/widget_view.h"

#include "toolkit/foundation/binding.h"
#include "toolkit/qt/render_element.h"
#include "toolkit/qt/render_sync.h"
#include "toolkit/qt/single_child_layout.h"

namespace toolkit {

WidgetView::WidgetView(QWidget* parent) : QWidget(parent), layout_(new SingleChildLayout(this)) {
  RenderSync::instance();
  // Place the root's widget after every frame: the root has no render parent.
  // Removed with the view.
  frameCallback_ = Binding::instance().addPersistentFrameCallback([this](qint64) {
    if (!root_ || !root_->child()) return;
    RenderElement* render = RenderElement::renderDescendantOf(*root_->child());
    layout_->setChild(render ? render->qwidget() : nullptr);
  });
}

WidgetView::~WidgetView() {
  Binding::instance().removePersistentFrameCallback(frameCallback_);
  clearRoot();
}

void WidgetView::setRoot(WidgetRef widget) {
  if (!root_) root_ = std::make_unique<RootElement>();
  root_->show(std::move(widget));
  Binding::instance().scheduleFrame();
}

void WidgetView::clearRoot() {
  if (!root_) return;
  layout_->setChild(nullptr);
  root_->clear();
  root_.reset();
}

void WidgetView::flushFrame() {
  Binding& binding = Binding::instance();
  binding.drainMicrotasks();
  binding.handleFrame();
  binding.drainMicrotasks();
}

}  // namespace toolkit
