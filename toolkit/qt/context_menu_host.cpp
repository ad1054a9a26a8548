#include "toolkit/qt/context_menu_host.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QTimer>

namespace toolkit {
namespace {

// Fills `menu`; a command is copied into its action, so that it outlives a
// rebuild of the area while the menu is open, and runs after the menu closed.
void fill(QMenu& menu, const std::vector<ContextMenuHost::Entry>& entries) {
  for (const ContextMenuHost::Entry& entry : entries) {
    if (!entry.children.empty()) {
      QMenu* sub = menu.addMenu(entry.label);
      fill(*sub, entry.children);
      continue;
    }
    QAction* action = menu.addAction(entry.label);
    action->setEnabled(static_cast<bool>(entry.onSelected));
    if (entry.checked) {
      action->setCheckable(true);
      action->setChecked(true);
    }
    if (!entry.onSelected) continue;
    const std::function<void()> command = entry.onSelected;
    QObject::connect(action, &QAction::triggered, qApp,
                     [command] { QTimer::singleShot(0, qApp, command); });
  }
}

}  // namespace

ContextMenuHost::ContextMenuHost(QWidget* parent) : ChildHostWidget(parent) {
  setContextMenuPolicy(Qt::DefaultContextMenu);
}

ContextMenuHost::~ContextMenuHost() {
  if (menu_) menu_->deleteLater();
}

bool ContextMenuHost::popUp(const QPoint& globalPos) {
  if (entries_.empty()) return false;
  if (menu_) menu_->close();
  // Parented to the window, so that it takes the window's palette and goes
  // with it; not to this area, which a rebuild may delete while it is open.
  auto* menu = new QMenu(window());
  menu->setAttribute(Qt::WA_DeleteOnClose);
  fill(*menu, entries_);
  menu_ = menu;
  menu->popup(globalPos);
  return true;
}

void ContextMenuHost::contextMenuEvent(QContextMenuEvent* event) {
  QPoint at = event->globalPos();
  if (event->reason() == QContextMenuEvent::Keyboard) {
    const QWidget* focused = QApplication::focusWidget();
    const QWidget* anchor = focused && isAncestorOf(focused) ? focused : this;
    at = anchor->mapToGlobal(anchor->rect().center());
  }
  if (!popUp(at)) event->ignore();
}

void ContextMenuHost::keyPressEvent(QKeyEvent* event) {
  const bool shiftF10 = event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier;
  const bool menuKey = event->key() == Qt::Key_Menu;
  if (!shiftF10 && !menuKey) return ChildHostWidget::keyPressEvent(event);
  QContextMenuEvent asked(QContextMenuEvent::Keyboard, QPoint(), QPoint(), event->modifiers());
  contextMenuEvent(&asked);
  if (!asked.isAccepted()) event->ignore();
}

}  // namespace toolkit
