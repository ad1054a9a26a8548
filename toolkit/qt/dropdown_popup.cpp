#include "toolkit/qt/dropdown_popup.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>
#include <algorithm>

namespace toolkit {
namespace {

// Space between the anchor and the panel, and between the panel and the
// window's edges.
constexpr int kGap = 4;
constexpr int kMargin = 8;
// Space above the first row and below the last.
constexpr int kListPadding = 6;
constexpr int kTextPadding = 12;
// How far the shadow reaches out of the panel, and its drop.
constexpr int kShadowReach = 8;
constexpr int kShadowDrop = 2;
// The ring round the keyboard's row: its width, how far its centre line lies
// inside the row, and its corners.
constexpr int kRingWidth = 2;
constexpr double kRingInset = 3;
constexpr double kRingRadius = 4;

QPointer<DropdownPopup>& openPopup() {
  static QPointer<DropdownPopup> popup;
  return popup;
}

}  // namespace

DropdownPopup* DropdownPopup::open(QWidget& anchor, const QStringList& labels, int selected,
                                   const DropdownPopupStyle& style, OpenedBy openedBy,
                                   std::function<void(int)> onPicked) {
  if (DropdownPopup* other = current()) other->dismiss();
  auto* popup = new DropdownPopup(anchor, labels, selected, style, openedBy, std::move(onPicked));
  openPopup() = popup;
  popup->show();
  popup->raise();
  popup->setFocus(Qt::PopupFocusReason);
  return popup;
}

DropdownPopup* DropdownPopup::current() {
  DropdownPopup* popup = openPopup();
  return popup && !popup->finished_ ? popup : nullptr;
}

DropdownPopup::DropdownPopup(QWidget& anchor, const QStringList& labels, int selected,
                             const DropdownPopupStyle& style, OpenedBy openedBy,
                             std::function<void(int)> onPicked)
    : QWidget(anchor.window()),
      anchor_(&anchor),
      labels_(labels),
      selected_(selected),
      current_(selected >= 0 && selected < labels.size() ? selected : 0),
      style_(style),
      onPicked_(std::move(onPicked)),
      keyboardLeads_(openedBy == OpenedBy::keyboard) {
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(true);
  setFont(style_.font);
  window()->installEventFilter(this);
  connect(&anchor, &QObject::destroyed, this, [this] {
    // The anchor and maybe the page around it are being torn down: the focus
    // must not go back there, nor move on to a neighbour that goes with it.
    anchor_ = nullptr;
    if (hasFocus()) clearFocus();
    dismiss();
  });
  placePanel();
}

int DropdownPopup::rowHeight() const {
  return std::max(40, QFontMetrics(style_.font).height() + 16);
}

void DropdownPopup::placePanel() {
  QWidget* frame = window();
  setGeometry(frame->rect());
  if (!anchor_) return;
  const QRect anchor(anchor_->mapTo(frame, QPoint(0, 0)), anchor_->size());
  const QFontMetrics metrics(style_.font);
  int textWidth = 0;
  for (const QString& label : labels_)
    textWidth = std::max(textWidth, metrics.horizontalAdvance(label));

  const int row = rowHeight();
  const int room = std::max(row, height() - 2 * kMargin - 2 * kListPadding);
  visibleRows_ = std::clamp(room / row, 1, std::max<int>(1, static_cast<int>(labels_.size())));
  const int panelHeight = visibleRows_ * row + 2 * kListPadding;
  // The rows' text starts where the anchor's does.
  const int panelWidth =
      std::min(std::max(anchor.width(), textWidth) + 2 * kTextPadding, width() - 2 * kMargin);

  const int below = anchor.bottom() + 1 + kGap;
  const int above = anchor.top() - kGap - panelHeight;
  int y = below;
  if (below + panelHeight > height() - kMargin) {
    y = above >= kMargin ? above : std::max(kMargin, height() - kMargin - panelHeight);
  }
  const int x = std::clamp(anchor.left() - kTextPadding, kMargin,
                           std::max(kMargin, width() - kMargin - panelWidth));
  panel_ = QRect(x, y, panelWidth, panelHeight);
  firstRow_ = std::clamp(current_ - visibleRows_ / 2, 0,
                         std::max(0, static_cast<int>(labels_.size()) - visibleRows_));
  update();
}

QRect DropdownPopup::rowRect(int index) const {
  if (index < firstRow_ || index >= firstRow_ + visibleRows_ || index >= labels_.size())
    return QRect();
  const int row = rowHeight();
  return QRect(panel_.left(), panel_.top() + kListPadding + (index - firstRow_) * row,
               panel_.width(), row);
}

int DropdownPopup::rowAt(const QPoint& point) const {
  for (int i = firstRow_;
       i < std::min<int>(static_cast<int>(labels_.size()), firstRow_ + visibleRows_); ++i) {
    if (rowRect(i).contains(point)) return i;
  }
  return -1;
}

void DropdownPopup::setCurrent(int index) {
  if (labels_.isEmpty()) return;
  index = std::clamp(index, 0, static_cast<int>(labels_.size()) - 1);
  if (index < firstRow_) firstRow_ = index;
  if (index >= firstRow_ + visibleRows_) firstRow_ = index - visibleRows_ + 1;
  if (index == current_) return update();
  current_ = index;
  update();
}

void DropdownPopup::finish(std::optional<int> picked) {
  if (finished_) return;
  finished_ = true;
  // Focus back to the anchor first: hiding the focused list would pass the
  // focus on as a Tab does, and the anchor would take it for the keyboard's.
  if (anchor_) anchor_->setFocus(Qt::PopupFocusReason);
  hide();
  deleteLater();
  // Copied: the handler may rebuild the anchor and so replace its options.
  const std::function<void(int)> handler = onPicked_;
  if (picked && handler) handler(*picked);
}

bool DropdownPopup::event(QEvent* event) {
  // The list holds the keyboard while it is open: Tab closes it rather than
  // moving the focus behind it.
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
      dismiss();
      return true;
    }
  }
  if (event->type() == QEvent::FocusOut && !finished_) {
    // Focus taken by another window or widget (not by this list's own close).
    const auto reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) dismiss();
  }
  return QWidget::event(event);
}

bool DropdownPopup::eventFilter(QObject* watched, QEvent* event) {
  if (watched == window() && !finished_) {
    if (event->type() == QEvent::Resize) placePanel();
    // A widget added to the window later would be drawn over the list.
    if (event->type() == QEvent::ChildAdded) raise();
  }
  return QWidget::eventFilter(watched, event);
}

void DropdownPopup::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF panel = QRectF(panel_).adjusted(0.5, 0.5, -0.5, -0.5);

  // A soft shadow: faint rounded layers, wider ones further out.
  QColor layer = style_.shadow;
  layer.setAlphaF(0.035);
  for (int i = kShadowReach; i >= 1; --i) {
    QPainterPath shadow;
    shadow.addRoundedRect(panel.adjusted(-i, -i + kShadowDrop, i, i + kShadowDrop),
                          style_.radius + i, style_.radius + i);
    painter.fillPath(shadow, layer);
  }

  QPainterPath outline;
  outline.addRoundedRect(panel, style_.radius, style_.radius);
  painter.fillPath(outline, style_.surface);
  painter.save();
  painter.setClipPath(outline);
  const QFontMetrics metrics(style_.font);
  painter.setFont(style_.font);
  for (int i = firstRow_;
       i < std::min<int>(static_cast<int>(labels_.size()), firstRow_ + visibleRows_); ++i) {
    const QRect row = rowRect(i);
    QColor text = style_.text;
    if (i == selected_) {
      painter.fillRect(row, style_.selectedFill);
      text = style_.selectedText;
    }
    if (i == current_) painter.fillRect(row, style_.currentOverlay);
    if (i == current_ && keyboardLeads_) {
      painter.setPen(QPen(text, kRingWidth));
      painter.drawRoundedRect(
          QRectF(row).adjusted(kRingInset, kRingInset, -kRingInset, -kRingInset), kRingRadius,
          kRingRadius);
    }
    painter.setPen(text);
    const QRect textRect = row.adjusted(kTextPadding, 0, -kTextPadding, 0);
    painter.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft,
                     metrics.elidedText(labels_[i], Qt::ElideRight, textRect.width()));
  }
  painter.restore();
  painter.setPen(QPen(style_.outline, 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(outline);
}

void DropdownPopup::keyPressEvent(QKeyEvent* event) {
  if (!keyboardLeads_) {
    keyboardLeads_ = true;
    update();
  }
  const bool alt = event->modifiers() & Qt::AltModifier;
  switch (event->key()) {
    case Qt::Key_Escape:
      return dismiss();
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      return finish(current_);
    case Qt::Key_Up:
      return alt ? finish(current_) : setCurrent(current_ - 1);
    case Qt::Key_Down:
      return alt ? finish(current_) : setCurrent(current_ + 1);
    case Qt::Key_Home:
      return setCurrent(0);
    case Qt::Key_End:
      return setCurrent(static_cast<int>(labels_.size()) - 1);
    case Qt::Key_PageUp:
      return setCurrent(current_ - visibleRows_);
    case Qt::Key_PageDown:
      return setCurrent(current_ + visibleRows_);
    default:
      break;
  }
  // A letter moves to the next row that starts with it.
  const QString typed = event->text();
  if (typed.size() == 1 && typed[0].isLetterOrNumber()) {
    const int count = static_cast<int>(labels_.size());
    for (int step = 1; step <= count; ++step) {
      const int i = (current_ + step) % count;
      if (labels_[i].startsWith(typed, Qt::CaseInsensitive)) return setCurrent(i);
    }
    return;
  }
  event->accept();
}

void DropdownPopup::mousePressEvent(QMouseEvent* event) {
  if (!panel_.contains(event->position().toPoint())) dismiss();
}

void DropdownPopup::mouseMoveEvent(QMouseEvent* event) {
  const int row = rowAt(event->position().toPoint());
  if (row < 0) return;
  if (keyboardLeads_ && row != current_) {
    keyboardLeads_ = false;
    update();
  }
  setCurrent(row);
}

void DropdownPopup::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const int row = rowAt(event->position().toPoint());
  if (row >= 0) finish(row);
}

void DropdownPopup::wheelEvent(QWheelEvent* event) {
  const int steps = event->angleDelta().y() / 120;
  const int last = std::max(0, static_cast<int>(labels_.size()) - visibleRows_);
  firstRow_ = std::clamp(firstRow_ - steps, 0, last);
  update();
}

}  // namespace toolkit
