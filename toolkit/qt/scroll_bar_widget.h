#pragma once

#include <QColor>
#include <QWidget>
#include <algorithm>
#include <functional>

namespace toolkit {

// A thin vertical scroll bar drawn in the colours it is given (the owner takes
// them from its theme): a rounded thumb on a clear track, stronger while the
// pointer is over it or drags it. Dragging the thumb or pressing the track
// asks the owner for a new offset through onScroll; the owner answers with
// setRange. Main thread only.
class ScrollBarWidget final : public QWidget {
 public:
  // Width of the bar, logical pixels.
  static constexpr int kWidth = 10;

  explicit ScrollBarWidget(QWidget* parent = nullptr);

  // What the bar shows: the content's height, the viewport's and the offset.
  void setRange(double contentHeight, double viewportHeight, double offset);
  void setColors(const QColor& thumb, const QColor& thumbActive);
  // Called with the offset the user asks for (not yet clamped).
  std::function<void(double offset)> onScroll;

  // The thumb, in the bar's coordinates; empty when nothing scrolls.
  QRectF thumbRect() const;
  QColor thumbColor() const { return thumb_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  double maxOffset() const { return std::max(0.0, content_ - viewport_); }

  double content_ = 0;
  double viewport_ = 0;
  double offset_ = 0;
  QColor thumb_;
  QColor thumbActive_;
  bool hovered_ = false;
  // While the thumb is dragged: where the press was along the bar, and the
  // offset then.
  bool dragging_ = false;
  double pressY_ = 0;
  double pressOffset_ = 0;
};

}  // namespace toolkit
