/*
 * Wraps one widget in a layout item and answers the layout system's questions from it: the size
 * methods add the margins to the item's sizes, and setGeometry() takes them off again before
 * placing it. The layout owns the item but not the widget, so deleting the item leaves the widget
 * alive. Changes to the child or its alignment call invalidate() so that cached sizes are worked
 * out again.
 */
#include "toolkit/qt/single_child_layout.h"

#include <QStyle>
#include <QWidget>
#include <QWidgetItem>

namespace toolkit {

SingleChildLayout::SingleChildLayout(QWidget* parent) : QLayout(parent) {
  setContentsMargins(0, 0, 0, 0);
  setSpacing(0);
}

SingleChildLayout::~SingleChildLayout() {
  delete item_;
}

void SingleChildLayout::setChild(QWidget* child) {
  if (item_ && item_->widget() == child) return;
  if (item_) {
    // takeAt() clears item_ before the wrapper is deleted, so a null child leaves an empty layout
    // and no dangling pointer.
    delete takeAt(0);
  }
  if (child) {
    addChildWidget(child);
    item_ = new QWidgetItem(child);
    child->show();
  }
  invalidate();
}

QWidget* SingleChildLayout::child() const {
  return item_ ? item_->widget() : nullptr;
}

void SingleChildLayout::setChildAlignment(Qt::Alignment alignment) {
  if (childAlignment_ == alignment) return;
  childAlignment_ = alignment;
  invalidate();
}

void SingleChildLayout::addItem(QLayoutItem* item) {
  delete item_;
  item_ = item;
}

int SingleChildLayout::count() const {
  return item_ ? 1 : 0;
}

QLayoutItem* SingleChildLayout::itemAt(int index) const {
  return index == 0 ? item_ : nullptr;
}

QLayoutItem* SingleChildLayout::takeAt(int index) {
  if (index != 0 || !item_) return nullptr;
  QLayoutItem* taken = item_;
  item_ = nullptr;
  return taken;
}

QSize SingleChildLayout::sizeHint() const {
  const QMargins m = contentsMargins();
  const QSize child = item_ && !item_->isEmpty() ? item_->sizeHint() : QSize(0, 0);
  return child + QSize(m.left() + m.right(), m.top() + m.bottom());
}

QSize SingleChildLayout::minimumSize() const {
  const QMargins m = contentsMargins();
  // An aligned child can shrink to nothing along with its box; a filling one
  // holds the box to its own minimum.
  const QSize child = item_ && !item_->isEmpty() ? item_->minimumSize() : QSize(0, 0);
  return child + QSize(m.left() + m.right(), m.top() + m.bottom());
}

void SingleChildLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  if (!item_) return;
  const QRect inner = rect.marginsRemoved(contentsMargins());
  if (!childAlignment_) {
    item_->setGeometry(inner);
    return;
  }
  QSize size = item_->sizeHint().boundedTo(inner.size());
  // The width may have been cut, so the height is asked for again: a child preferring 300 by 20 in
  // a space 200 wide may need 40, and gets it if the space is that high.
  if (item_->hasHeightForWidth())
    size.setHeight(std::min(inner.height(), item_->heightForWidth(size.width())));
  // The fixed direction keeps left as left in right-to-left interfaces too.
  item_->setGeometry(QStyle::alignedRect(Qt::LeftToRight, childAlignment_, size, inner));
}

Qt::Orientations SingleChildLayout::expandingDirections() const {
  return item_ ? item_->expandingDirections() : Qt::Orientations();
}

bool SingleChildLayout::hasHeightForWidth() const {
  return item_ && item_->hasHeightForWidth();
}

int SingleChildLayout::heightForWidth(int width) const {
  const QMargins m = contentsMargins();
  // Valid only once hasHeightForWidth() has returned true, which implies an item. With margins of
  // 10, width 100 asks the child at 80 and adds 20 to its answer.
  return item_->heightForWidth(width - m.left() - m.right()) + m.top() + m.bottom();
}

}  // namespace toolkit
