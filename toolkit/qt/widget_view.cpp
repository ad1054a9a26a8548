#include "toolkit/qt/widget_view.h"

#include <QApplication>
#include <functional>
#include <vector>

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
  // The callback captures this view, so it must be gone before the view is.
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
  // The layout lets go of the root's widget before the tree is torn down.
  layout_->setChild(nullptr);
  root_->clear();
  root_.reset();
}

bool WidgetView::focusNextPrevChild(bool next) {
  std::vector<QWidget*> chain;
  const std::function<void(Element&)> collect = [&](Element& element) {
    if (auto* render = dynamic_cast<RenderElement*>(&element)) {
      QWidget* widget = render->qwidget();
      const bool usable = widget && widget->isEnabled() && widget->isVisibleTo(this);
      if (usable && widget->property(kOneTabStop).toBool()) {
        chain.push_back(widget);
        return;  // what is inside is reached through it
      }
      if (usable && (widget->focusPolicy() & Qt::TabFocus)) chain.push_back(widget);
    }
    element.visitChildren(collect);
  };
  if (root_) root_->visitChildren(collect);
  if (chain.empty()) return QWidget::focusNextPrevChild(next);

  // Where the focus is: its own entry, else the innermost entry holding it.
  QWidget* focused = QApplication::focusWidget();
  int at = -1;
  for (int i = 0; focused && i < static_cast<int>(chain.size()); ++i) {
    QWidget* w = chain[static_cast<std::size_t>(i)];
    if (w == focused) {
      at = i;
      break;
    }
    if (w->isAncestorOf(focused)) at = i;
  }
  const int count = static_cast<int>(chain.size());
  int target = next ? 0 : count - 1;
  if (at >= 0) target = (at + (next ? 1 : count - 1)) % count;
  chain[static_cast<std::size_t>(target)]->setFocus(next ? Qt::TabFocusReason
                                                         : Qt::BacktabFocusReason);
  return true;
}

void WidgetView::flushFrame() {
  Binding& binding = Binding::instance();
  // Work queued earlier may mark elements dirty, so it runs before the frame; the second drain
  // runs what the frame itself queued.
  binding.drainMicrotasks();
  binding.handleFrame();
  binding.drainMicrotasks();
}

}  // namespace toolkit
