#pragma once

#include <QImage>
#include <QPoint>
#include <QStringList>
#include <memory>
#include <vector>

#include "toolkit/qt/widget_view.h"
#include "toolkit/testing/element_finder.h"

namespace toolkit::testkit {

// A widget tree shown for real, in a window of its own (offscreen under
// QT_QPA_PLATFORM=offscreen, or on a display): frames run and the native
// widgets are placed as in the program. Input is synthesised as Qt events.
// Main thread only; one tester at a time.
class RenderTester : public ElementFinder {
 public:
  explicit RenderTester(QSize windowSize = QSize(700, 560));
  ~RenderTester();

  // Shows `widget` as the root, then pumps.
  void pumpWidget(WidgetRef widget);
  // Microtasks, a frame, Qt's pending events (layouts, paints), microtasks.
  void pump();
  // Pumps repeatedly for `milliseconds` of real time (animations run).
  void pumpFor(int milliseconds);

  WidgetView& view() { return *view_; }
  QWidget& window() { return *window_; }

  // The QWidget that shows `element` (its own, or its first render
  // descendant's).
  static QWidget* qwidgetOf(Element& element);

  // A left click in the middle of `element`'s QWidget.
  void tap(Element& element);
  // A drag carrying these file URLs (already percent-encoded text, as a
  // desktop sends them) entering `element`, then leaving or dropping.
  // Returns whether the target accepted.
  bool dragEnter(Element& element, const QStringList& fileUrls);
  void dragLeave(Element& element);
  bool drop(Element& element, const QStringList& fileUrls);

  // A key press and release, sent where the keyboard focus is (the window
  // when nothing has it), then a pump. `text` is what the key types.
  void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
           const QString& text = QString());
  // Paints whatever the window has pending now, as the window system's next
  // refresh would.
  void paintPending();

  // The window's pixels.
  QImage grab();

 protected:
  Element* treeRoot() override { return view_->rootElement(); }

 private:
  std::unique_ptr<QWidget> window_;
  WidgetView* view_;
};

}  // namespace toolkit::testkit
