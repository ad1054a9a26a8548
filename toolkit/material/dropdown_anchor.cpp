/*
 * Implements a button-like area that opens a list of choices and reports the chosen index. Each
 * update of the element copies options, popup style and focus colours into the Qt widget; mouse
 * and key events then lead to open(), which passes the labels and style to DropdownPopup. The
 * choice comes back through a callback that looks up the widget's handler afresh. The presence of
 * onSelected decides whether the control is enabled, and so its cursor, focus policy and response
 * to input.
 */
#include "toolkit/material/dropdown_anchor.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "toolkit/material/default_text_style.h"
#include "toolkit/material/theme.h"
#include "toolkit/qt/child_host_widget.h"
#include "toolkit/qt/focus_ring.h"
#include "toolkit/qt/qt_conversions.h"

namespace toolkit {
namespace {

// The corner radius of the focus highlight.
constexpr double kFocusRadius = 4.0;

class AnchorWidget final : public ChildHostWidget {
 public:
  DropdownAnchorOptions options;
  DropdownPopupStyle popupStyle;

  FocusRing& ring() { return *ring_; }

  void setFocusColor(const QColor& color) {
    // The tint is painted only while focused, so an unfocused widget stores the new colour without
    // a repaint.
    if (color == focusColor_) return;
    focusColor_ = color;
    if (hasFocus()) update();
  }

  // Opens the list of the current options; nothing when disabled.
  void open() {
    // An empty label list also opens nothing, even though a handler is set.
    if (!options.onSelected || options.labels.isEmpty()) return;
    // The handler of the options at the moment of choosing.
    const auto openedBy = ring_->keyboardFocused() ? DropdownPopup::OpenedBy::keyboard
                                                   : DropdownPopup::OpenedBy::pointer;
    // The list can outlive this widget. QPointer turns null when the widget is destroyed, so a
    // late choice is dropped instead of reaching a dead object.
    DropdownPopup::open(*this, options.labels, options.selectedIndex, popupStyle, openedBy,
                        [anchor = QPointer<AnchorWidget>(this)](int index) {
                          if (!anchor) return;
                          // Copied before the call, since the handler may cause an update that
                          // replaces the options, and with them the function being run.
                          const std::function<void(int)> handler = anchor->options.onSelected;
                          if (handler) handler(index);
                        });
  }

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    // Ignoring the event lets Qt offer it to the parent widget, so other buttons, and clicks on a
    // disabled anchor, can be handled further up.
    if (event->button() != Qt::LeftButton || !options.onSelected) return event->ignore();
    open();
  }
  void keyPressEvent(QKeyEvent* event) override {
    const int key = event->key();
    const bool alt = event->modifiers() & Qt::AltModifier;
    // Up and Down open the list only together with Alt; pressed alone they go to the base class
    // with the other keys.
    const bool opens = key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter ||
                       key == Qt::Key_F4 || (alt && (key == Qt::Key_Down || key == Qt::Key_Up));
    if (!opens || !options.onSelected) return ChildHostWidget::keyPressEvent(event);
    open();
  }
  void focusInEvent(QFocusEvent* event) override {
    // Gaining or losing focus changes what paintEvent draws, so both events ask for a repaint.
    update();
    ChildHostWidget::focusInEvent(event);
  }
  void focusOutEvent(QFocusEvent* event) override {
    update();
    ChildHostWidget::focusOutEvent(event);
  }
  // A tint over the whole button while the keyboard is here. Drawn under
  // the child, which paints no background of its own.
  void paintEvent(QPaintEvent*) override {
    if (!hasFocus() || !focusColor_.isValid()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), kFocusRadius, kFocusRadius);
    painter.fillPath(shape, focusColor_);
  }

 private:
  QColor focusColor_;
  // The theme's focus tint is faint (a tenth of the text colour): the ring
  // is what shows the keyboard's place.
  FocusRing* ring_ = new FocusRing(*this);
};

// Gathers the list's look from the theme and the surrounding text style. The result is stored at
// update time, and open() uses that stored copy.
DropdownPopupStyle popupStyleOf(Element& element) {
  const ThemeData& theme = Theme::of(element);
  const ColorScheme& scheme = theme.colorScheme;
  // The button's own text style, so that the rows read like the button.
  const TextStyle text = DefaultTextStyle::of(element)
                             .merge(TextStyle{.color = scheme.onSurface})
                             .merge(theme.popupMenuTheme.textStyle);
  DropdownPopupStyle style;
  // The popup menu theme's colour comes first; the scheme's role fills in when it is absent.
  style.surface = toQColor(theme.popupMenuTheme.color.value_or(scheme.surfaceContainer));
  style.outline = toQColor(scheme.outlineVariant);
  style.shadow = toQColor(scheme.shadow);
  style.text = toQColor(text.color.value_or(scheme.onSurface));
  style.selectedFill = toQColor(scheme.secondaryContainer);
  style.selectedText = toQColor(scheme.onSecondaryContainer);
  style.currentOverlay = toQColor(scheme.onSurface.withOpacity(0.10));
  style.font = toQFont(text);
  return style;
}

class DropdownAnchorElement final : public SingleChildRenderElement {
 public:
  using SingleChildRenderElement::SingleChildRenderElement;

 protected:
  QWidget* createQWidget() override { return new AnchorWidget(); }
  void updateQWidget(const Widget*) override {
    auto& anchor = static_cast<AnchorWidget&>(*qwidget());
    anchor.options = static_cast<const DropdownAnchor&>(widget()).options();
    // Looking up the text style registers this element as a dependent of the nearest
    // DefaultTextStyle, tying the popup's style to changes there.
    anchor.popupStyle = popupStyleOf(*this);
    anchor.setFocusColor(toQColor(Theme::of(*this).focusColor));
    anchor.ring().setColor(toQColor(
        DefaultTextStyle::of(*this).color.value_or(Theme::of(*this).colorScheme.onSurface)));
    // Uses the same radius as the painted tint so that the two outlines match.
    anchor.ring().surroundWidget(kFocusRadius);
    const bool enabled = static_cast<bool>(anchor.options.onSelected);
    const Qt::CursorShape cursor = enabled ? Qt::PointingHandCursor : Qt::ArrowCursor;
    if (anchor.cursor().shape() != cursor) anchor.setCursor(cursor);
    anchor.setFocusPolicy(enabled ? Qt::StrongFocus : Qt::NoFocus);
    if (!enabled) {
      // In Qt, setting the policy to NoFocus does not take away focus already held, so it is
      // cleared explicitly.
      if (anchor.hasFocus()) anchor.clearFocus();
      // A list opened from here offers choices that are no longer allowed.
      DropdownPopup* popup = DropdownPopup::current();
      // The current list may belong to another anchor, which must keep it open.
      if (popup && popup->isAnchoredTo(&anchor)) popup->dismiss();
    }
  }
  void placeChildren(const std::vector<QWidget*>& children) override {
    static_cast<AnchorWidget&>(*qwidget())
        .hostLayout()
        .setChild(children.empty() ? nullptr : children.front());
  }
};

}  // namespace

std::unique_ptr<Element> DropdownAnchor::createElement() const {
  return std::make_unique<DropdownAnchorElement>(self());
}

// Returns the current list whichever anchor opened it; the result can be null, as the check in
// updateQWidget allows for.
DropdownPopup* openDropdownPopup() {
  return DropdownPopup::current();
}

}  // namespace toolkit
