/*
 * Gives all children the same rectangle and shows only the one at current_. The size methods take
 * the largest width and height over all children, hidden ones included, so switching the current
 * child does not change the size asked for. They read the widgets directly, since the items of
 * hidden widgets report empty sizes. setChildren() rebuilds the items only when the list differs;
 * otherwise it just switches visibility.
 */
#include "toolkit/qt/stack_layout.h"

#include <QWidget>
#include <QWidgetItem>

namespace toolkit {
namespace {

// A child's preferred size whether or not it is shown (a hidden widget's
// layout item reports nothing).
QSize preferredSize(const QWidget& widget) {
  QSize hint = widget.sizeHint();
  // A widget with no preference reports an invalid, negative size; its minimum hint stands in,
  // raised to at least zero.
  if (!hint.isValid()) hint = widget.minimumSizeHint().expandedTo(QSize(0, 0));
  return hint.expandedTo(widget.minimumSize()).boundedTo(widget.maximumSize());
}

// An explicit minimum beats the hint, separately for each axis: a minimum of 50 by 0 with a hint
// of 80 by 30 gives 50 by 30.
QSize smallestSize(const QWidget& widget) {
  const QSize hint = widget.minimumSizeHint().expandedTo(QSize(0, 0));
  const QSize own = widget.minimumSize();
  return QSize(own.width() > 0 ? own.width() : hint.width(),
               own.height() > 0 ? own.height() : hint.height());
}

}  // namespace

StackLayout::StackLayout(QWidget* parent) : QLayout(parent) {
  setContentsMargins(0, 0, 0, 0);
  setSpacing(0);
}

StackLayout::~StackLayout() {
  qDeleteAll(items_);
}

void StackLayout::setChildren(const QList<QWidget*>& children, int current) {
  bool sameChildren = children.size() == items_.size();
  for (int i = 0; sameChildren && i < children.size(); ++i)
    sameChildren = items_[i]->widget() == children[i];
  if (sameChildren && current == current_) return;
  if (!sameChildren) {
    qDeleteAll(items_);
    items_.clear();
    for (QWidget* child : children) {
      addChildWidget(child);
      items_.append(new QWidgetItem(child));
    }
    invalidate();
  }
  current_ = current;
  // A current outside the list, such as -1, hides every child.
  for (int i = 0; i < children.size(); ++i) children[i]->setVisible(i == current_);
}

void StackLayout::addItem(QLayoutItem* item) {
  items_.append(item);
}

int StackLayout::count() const {
  return static_cast<int>(items_.size());
}

QLayoutItem* StackLayout::itemAt(int index) const {
  return index >= 0 && index < items_.size() ? items_[index] : nullptr;
}

QLayoutItem* StackLayout::takeAt(int index) {
  if (index < 0 || index >= items_.size()) return nullptr;
  // Keeps current_ on the same child: if it is 2, taking item 0 makes it 1, and taking item 2
  // makes it -1, after which the next test cannot hold.
  if (index == current_) current_ = -1;
  if (index < current_) --current_;
  return items_.takeAt(index);
}

QSize StackLayout::sizeHint() const {
  QSize size(0, 0);
  for (QLayoutItem* item : items_) {
    if (item->widget()) size = size.expandedTo(preferredSize(*item->widget()));
  }
  return size;
}

QSize StackLayout::minimumSize() const {
  QSize size(0, 0);
  for (QLayoutItem* item : items_) {
    if (item->widget()) size = size.expandedTo(smallestSize(*item->widget()));
  }
  return size;
}

void StackLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  for (QLayoutItem* item : items_) {
    // Set on the widget because a layout item skips a hidden one; the child shown next is then
    // already in place.
    if (item->widget()) item->widget()->setGeometry(rect);
  }
}

Qt::Orientations StackLayout::expandingDirections() const {
  Qt::Orientations directions;
  for (QLayoutItem* item : items_) {
    if (item->widget()) directions |= item->widget()->sizePolicy().expandingDirections();
  }
  return directions;
}

}  // namespace toolkit
