/*
 * Ties a QShortcut to a widget that hosts the child, so the shortcut lives and moves between
 * windows with that widget. Updates only swap the keys and the stored handler; the signal is
 * connected once, in the constructor, and looks the handler up at each activation.
 */
#include "toolkit/material/keyboard_shortcut.h"

#include <QKeySequence>
#include <QShortcut>

#include "toolkit/qt/child_host_widget.h"

namespace toolkit {
namespace {

class ShortcutHostWidget final : public ChildHostWidget {
 public:
  // The host is the shortcut's parent: it deletes the shortcut with itself, and its window is the
  // one the context below refers to.
  ShortcutHostWidget() : shortcut_(new QShortcut(this)) {
    shortcut_->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut_, &QShortcut::activated, this, [this] {
      // Copied: the handler may rebuild this very widget.
      const std::function<void()> handler = onActivated;
      if (handler) handler();
    });
  }
  void setKeys(const QString& keys) {
    const QKeySequence sequence(keys);
    // Setting a key makes Qt register the shortcut anew, so rebuilds with unchanged keys skip it.
    if (shortcut_->key() != sequence) shortcut_->setKey(sequence);
  }

  // May be empty: the keys stay registered, and an activation then calls nothing.
  std::function<void()> onActivated;

 private:
  QShortcut* shortcut_;
};

class KeyboardShortcutElement final : public SingleChildRenderElement {
 public:
  using SingleChildRenderElement::SingleChildRenderElement;

 protected:
  QWidget* createQWidget() override { return new ShortcutHostWidget(); }
  void updateQWidget(const Widget*) override {
    const KeyboardShortcutOptions& options =
        static_cast<const KeyboardShortcut&>(widget()).options();
    auto& host = static_cast<ShortcutHostWidget&>(*qwidget());
    host.setKeys(options.keys);
    // Replaced on every update, so a closure from an earlier build is not called after a rebuild.
    host.onActivated = options.onActivated;
  }
  void placeChildren(const std::vector<QWidget*>& children) override {
    static_cast<ShortcutHostWidget&>(*qwidget())
        .hostLayout()
        .setChild(children.empty() ? nullptr : children.front());
  }
};

}  // namespace

std::unique_ptr<Element> KeyboardShortcut::createElement() const {
  return std::make_unique<KeyboardShortcutElement>(self());
}

}  // namespace toolkit
