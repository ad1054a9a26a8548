#include "toolkit/material/dropdown_anchor.h"

#include <QMenu>
#include <QMouseEvent>
#include <QPointer>

#include "toolkit/material/default_text_style.h"
#include "toolkit/material/theme.h"
#include "toolkit/qt/child_host_widget.h"
#include "toolkit/qt/qt_conversions.h"

namespace toolkit {
namespace {

QPointer<QMenu>& currentPopup() {
  static QPointer<QMenu> popup;
  return popup;
}

class AnchorWidget final : public ChildHostWidget {
 public:
  DropdownAnchorOptions options;
  QPalette popupPalette;
  QFont popupFont;

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton || !options.onSelected) return event->ignore();
    open();
  }
  void keyPressEvent(QKeyEvent* event) override {
    const bool activate = event->key() == Qt::Key_Space || event->key() == Qt::Key_Return;
    if (!activate || !options.onSelected) return ChildHostWidget::keyPressEvent(event);
    open();
  }

 private:
  void open() {
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setPalette(popupPalette);
    menu->setFont(popupFont);
    menu->setMinimumWidth(width());
    for (int i = 0; i < options.labels.size(); ++i) {
      QAction* action = menu->addAction(options.labels[i]);
      action->setCheckable(true);
      action->setChecked(i == options.selectedIndex);
      // The handler of the options at the moment of choosing.
      QObject::connect(action, &QAction::triggered, this, [this, i] {
        const std::function<void(int)> handler = options.onSelected;
        if (handler) handler(i);
      });
    }
    currentPopup() = menu;
    // Non-blocking: the event loop (and the microtask drain) keeps running.
    menu->popup(mapToGlobal(QPoint(0, height())));
  }
};

class DropdownAnchorElement final : public SingleChildRenderElement {
 public:
  using SingleChildRenderElement::SingleChildRenderElement;

 protected:
  QWidget* createQWidget() override { return new AnchorWidget(); }
  void updateQWidget(const Widget*) override {
    auto& anchor = static_cast<AnchorWidget&>(*qwidget());
    anchor.options = static_cast<const DropdownAnchor&>(widget()).options();
    const ThemeData& theme = Theme::of(*this);
    const Color background = theme.popupMenuTheme.color.value_or(theme.colorScheme.surfaceContainer);
    const TextStyle text = DefaultTextStyle::of(*this).merge(theme.textTheme.bodyLarge)
                               .merge(TextStyle{.color = theme.colorScheme.onSurface})
                               .merge(theme.popupMenuTheme.textStyle);
    QPalette palette;
    palette.setColor(QPalette::Window, toQColor(background));
    palette.setColor(QPalette::Base, toQColor(background));
    palette.setColor(QPalette::WindowText, toQColor(*text.color));
    palette.setColor(QPalette::Text, toQColor(*text.color));
    palette.setColor(QPalette::ButtonText, toQColor(*text.color));
    palette.setColor(QPalette::Highlight, toQColor(theme.colorScheme.secondaryContainer));
    palette.setColor(QPalette::HighlightedText, toQColor(theme.colorScheme.onSecondaryContainer));
    anchor.popupPalette = palette;
    anchor.popupFont = toQFont(text);
    anchor.setCursor(anchor.options.onSelected ? Qt::PointingHandCursor : Qt::ArrowCursor);
    anchor.setFocusPolicy(anchor.options.onSelected ? Qt::StrongFocus : Qt::NoFocus);
  }
  void placeChildren(const std::vector<QWidget*>& children) override {
    static_cast<AnchorWidget&>(*qwidget()).hostLayout().setChild(children.empty() ? nullptr : children.front());
  }
};

}  // namespace

std::unique_ptr<Element> DropdownAnchor::createElement() const {
  return std::make_unique<DropdownAnchorElement>(self());
}

QWidget* openDropdownPopup() {
  QMenu* menu = currentPopup();
  return menu && menu->isVisible() ? menu : nullptr;
}

}  // namespace toolkit
