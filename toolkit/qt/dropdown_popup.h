#pragma once

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

namespace toolkit {

// The looks of a drop-down list; the anchor fills it from its theme.
struct DropdownPopupStyle {
  QColor surface;
  // A 1 px edge around the panel, so that it stands out on a page of the
  // same darkness (where a shadow does not show).
  QColor outline;
  QColor shadow;
  QColor text;
  // The row of the value in effect.
  QColor selectedFill;
  QColor selectedText;
  // Laid over the row under the pointer or the keyboard.
  QColor currentOverlay;
  QFont font;
  double radius = 8;
};

// The list of a drop-down selector, drawn over the anchor's window (not a
// window of its own): a rounded panel with a shadow and an outline below the
// anchor (above it when there is no room below), at least as wide as the
// anchor, the selected row marked by its background. It covers the whole
// window so that a click elsewhere closes it without a change. The rows'
// text lines up with the anchor's left edge.
//
// Keys: Up/Down, Home/End, PageUp/PageDown and a first letter move the
// current row; Enter, Return, Space or Alt+Up/Down pick it; Escape and Tab
// close without a change. A click on a row picks it. While the keyboard
// leads (the list was opened from it, or a key moved the row since the
// pointer last did), the current row is ringed in its text colour as well as
// shaded, since the shade alone is faint.
//
// Owned by the window; deletes itself when it closes, and closes when the
// anchor goes. Main thread only.
class DropdownPopup final : public QWidget {
 public:
  enum class OpenedBy { pointer, keyboard };

  // Opens over `anchor`'s window with the keyboard focus and the selected
  // row current. After closing, focus returns to the anchor, and a pick calls
  // `onPicked` with the row's index. Closes any other open list first.
  static DropdownPopup* open(QWidget& anchor, const QStringList& labels, int selected,
                             const DropdownPopupStyle& style, OpenedBy openedBy,
                             std::function<void(int)> onPicked);
  // The list open now, or null.
  static DropdownPopup* current();

  const QStringList& labels() const { return labels_; }
  int selectedIndex() const { return selected_; }
  // The row the keyboard or the pointer is on.
  int currentIndex() const { return current_; }
  // Whether the current row is ringed: the keyboard leads.
  bool keyboardLeads() const { return keyboardLeads_; }
  // In this widget's coordinates, which are the window's.
  QRect panelRect() const { return panel_; }
  // The row's place, or an empty rectangle when it is scrolled out of view.
  QRect rowRect(int index) const;
  bool isAnchoredTo(const QWidget* anchor) const { return anchor_ == anchor; }
  // Closes without a change.
  void dismiss() { finish(std::nullopt); }

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  DropdownPopup(QWidget& anchor, const QStringList& labels, int selected,
                const DropdownPopupStyle& style, OpenedBy openedBy,
                std::function<void(int)> onPicked);

  void placePanel();
  int rowHeight() const;
  int rowAt(const QPoint& point) const;
  void setCurrent(int index);
  void finish(std::optional<int> picked);

  QPointer<QWidget> anchor_;
  QStringList labels_;
  int selected_;
  int current_;
  DropdownPopupStyle style_;
  std::function<void(int)> onPicked_;
  QRect panel_;
  // Scrolling, when the window is too short for every row.
  int firstRow_ = 0;
  int visibleRows_ = 0;
  bool finished_ = false;
  bool keyboardLeads_;
};

}  // namespace toolkit
