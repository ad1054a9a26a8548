#pragma once

#include <QImage>
#include <QPoint>
#include <QStringList>
#include <memory>
#include <vector>

#include "toolkit/qt/widget_view.h"
#include "toolkit/testing/widget_tester.h"

namespace toolkit::testkit {

// A widget tree shown for real, in a window of its own (offscreen under
// QT_QPA_PLATFORM=offscreen, or on a display): frames run and the native
// widgets are placed as in the program. Input is synthesised as Qt events.
// Main thread only; one tester at a time.
class RenderTester {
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

  // Every mounted element, parents first (as WidgetTester).
  std::vector<Element*> allElements();
  template <typename W>
  std::vector<Element*> elementsOfType() {
    std::vector<Element*> found;
    for (Element* e : allElements()) {
      if (dynamic_cast<const W*>(&e->widget())) found.push_back(e);
    }
    return found;
  }
  template <typename W>
  Element& elementOfType() {
    auto found = elementsOfType<W>();
    if (found.size() != 1) throw std::runtime_error("expected one " + plainTypeName<W>().toStdString());
    return *found.front();
  }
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

  // The window's pixels.
  QImage grab();

 private:
  std::unique_ptr<QWidget> window_;
  WidgetView* view_;
};

}  // namespace toolkit::testkit
