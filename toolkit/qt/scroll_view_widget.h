#pragma once

#include <QMetaObject>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "toolkit/qt/lazy_grid_geometry.h"
#include "toolkit/qt/scroll_bar_widget.h"

namespace toolkit {

class FocusRing;

// The QWidget behind a scrolling list or grid: a viewport that clips a
// content widget, moved up by the offset, and a scroll bar at its right edge
// while the content is taller than the viewport. Children are placed into
// content() by the owner at the rectangles of geometry(). It scrolls by the
// wheel (notches and a touchpad's pixels), by its bar and by the keyboard:
// the arrows, Page Up/Down, Home and End move the focus from child to child
// (through the owner's hooks, which build a child on demand), or, when the
// focus is on the viewport itself, scroll. Whatever gets the focus inside is
// scrolled into view. Children that take the focus make one Tab stop
// together (WidgetView::kOneTabStop): Tab and Shift+Tab enter at the child
// that had the focus last (at first, the first one in view), and leave for
// what is before or after the view. Main thread only.
class ScrollViewWidget final : public QWidget {
 public:
  // How the owner (the element that builds the children) is reached. Each is
  // called on the main thread and may be empty.
  struct Hooks {
    // The offset or the viewport's size changed: another band of children
    // may be needed, or the children must be placed again.
    std::function<void()> viewportChanged;
    // The child whose widget is or holds `widget`; -1 for none.
    std::function<int(const QWidget* widget)> indexOf;
    // Builds child `index` now if it is not built, and returns its widget
    // (null when it has none).
    std::function<QWidget*(int index)> childWidget;
  };

  explicit ScrollViewWidget(QWidget* parent = nullptr);
  ~ScrollViewWidget() override;

  void setHooks(Hooks hooks) { hooks_ = std::move(hooks); }
  // The layout of the children; its width is ignored (the viewport's is used).
  void setGeometryModel(const LazyGridGeometry& geometry);
  // The layout for the current width.
  LazyGridGeometry geometry() const;
  void setBarColors(const QColor& thumb, const QColor& thumbActive);
  void setFocusRingColor(const QColor& color);
  // The viewport takes the keyboard focus itself (to scroll) only when no
  // child can.
  void setTakesFocus(bool takes);

  QWidget& content() { return *content_; }
  ScrollBarWidget& bar() { return *bar_; }
  double offset() const { return offset_; }
  double maxOffset() const;
  // Clamped to [0, maxOffset()].
  void setOffset(double offset);
  // The children's band to build: the viewport's plus `cacheExtent` above
  // and below.
  LazyGridGeometry::Range bandToBuild(double cacheExtent) const;
  // Scrolls as little as needed to show child `index` whole.
  void showChild(int index);

  QSize sizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  bool barShown() const;
  void layOut();
  // Scrolls the focus widget into view when it is one of the children's.
  void follow(QWidget* focused);
  // The key's move between children, or scrolling when the viewport has the
  // focus. Returns whether the key was taken.
  bool moveFocus(LazyGridGeometry::Step step);
  bool scrollBy(LazyGridGeometry::Step step);

  Hooks hooks_;
  LazyGridGeometry model_;
  double offset_ = 0;
  QWidget* content_;
  ScrollBarWidget* bar_;
  FocusRing* ring_;
  QMetaObject::Connection focusWatch_;
  // The child that had the focus last; -1 before any.
  int lastFocused_ = -1;
};

}  // namespace toolkit
