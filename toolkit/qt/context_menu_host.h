#pragma once

#include <QMenu>
#include <QPointer>
#include <QString>
#include <functional>
#include <vector>

#include "toolkit/qt/child_host_widget.h"

namespace toolkit {

// The QWidget behind a context menu area: hosts one child and pops up a
// QMenu of its entries on a right click, the Menu key or Shift+F10 (from
// itself or any focused widget inside it). Main thread only.
class ContextMenuHost final : public ChildHostWidget {
 public:
  struct Entry {
    QString label;
    std::function<void()> onSelected;
    std::vector<Entry> children;
    bool checked = false;
  };

  explicit ContextMenuHost(QWidget* parent = nullptr);
  ~ContextMenuHost() override;

  void setEntries(std::vector<Entry> entries) { entries_ = std::move(entries); }
  // Pops the menu up at `globalPos`; false when there is nothing to show.
  bool popUp(const QPoint& globalPos);
  // The menu open now; null when none is.
  QMenu* openMenu() const { return menu_; }

 protected:
  void contextMenuEvent(QContextMenuEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  std::vector<Entry> entries_;
  QPointer<QMenu> menu_;
};

}  // namespace toolkit
