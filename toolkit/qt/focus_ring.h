#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QWidget>

namespace toolkit {

// A ring drawn around a widget, or around parts of it, while it holds the
// keyboard focus and the user is working from the keyboard: the focus came
// by Tab, Backtab or a shortcut, or a key was pressed since. Focus that came
// by a click shows nothing, so pointer use looks as if there were no ring.
// A focus that leaves for a drop-down list or another window and comes back
// shows the ring as it was before it left.
//
// The ring is 2 pixels wide, 1 pixel clear of what it surrounds, so it never
// covers the control; it is drawn by a transparent layer over the window, so
// neither the widget's own bounds nor its parents' clip it, unless a parent
// cuts the widget itself (a scrolling view's viewport): the ring is cut
// there too, and a widget scrolled out of sight shows none. Its colour should
// be the foreground colour at the widget's place, which the theme keeps
// legible on the background there.
//
// Owned by the watched widget (a QObject child); its layer goes with it.
// Main thread only.
class FocusRing final : public QObject {
 public:
  // One rounded rectangle, in the watched widget's coordinates.
  struct Part {
    QRectF rect;
    double radius = 0;
  };

  explicit FocusRing(QWidget& target);
  ~FocusRing() override;

  // The ring of `widget`, or null when it has none.
  static FocusRing* of(const QWidget& widget);

  void setColor(const QColor& color);
  // The widget's own rectangle with corners of `radius`; a radius of half the
  // widget's side makes a circle. The default, with radius 4.
  void surroundWidget(double radius);
  // Parts of the widget instead (the lines of a link, say). None: no ring.
  void surroundParts(const QList<Part>& parts);

  // Whether the focus is in the widget and came from the keyboard.
  bool keyboardFocused() const;
  // Whether the user's last press anywhere in the application was a key
  // rather than a pointer button. Focus given by the program (Qt::OtherFocusReason, as when
  // a control takes the focus from one that went away) shows the ring when
  // the keyboard leads.
  static bool keyboardLeads();
  // Whether the ring is on screen now, and where, in the window's
  // coordinates (the outer edge of the ring).
  bool isShown() const;
  QRect shownRect() const;
  QColor color() const { return color_; }

  static constexpr const char* kObjectName = "toolkit-focus-ring";
  static constexpr int kWidth = 2;
  static constexpr int kGap = 1;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  class Layer;

  void refresh();
  void watchAncestors(bool watch);
  QList<Part> currentParts() const;

  QWidget& target_;
  QPointer<Layer> layer_;
  QList<QPointer<QWidget>> watched_;
  QColor color_ = Qt::black;
  bool wholeWidget_ = true;
  double radius_ = 4;
  QList<Part> parts_;
  // The focus came from the keyboard; kept across a visit to a popup.
  bool fromKeyboard_ = false;
};

}  // namespace toolkit
