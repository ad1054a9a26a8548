#include "toolkit/qt/widget_view.h"

#include "toolkit/foundation/binding.h"
#include "toolkit/qt/render_element.h"
#include "toolkit/qt/render_sync.h"
#include "toolkit/qt/single_child_layout.h"

namespace toolkit {

WidgetView::WidgetView(QWidget* parent) : QWidget(parent), layout_(new SingleChildLayout(this)) {
  RenderSync::instance();
  // Place the root's widget after every frame: the root has no render parent.
  Binding::instance().addPersistentFrameCallback([view = QPointer<WidgetView>(this)](qint64) {
    if (!view || !view->root_ || !view->root_->child()) return;
    RenderElement* render = RenderElement::renderDescendantOf(*view->root_->child());
    view->layout_->setChild(render ? render->qwidget() : nullptr);
  });
}

WidgetView::~WidgetView() { clearRoot(); }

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
