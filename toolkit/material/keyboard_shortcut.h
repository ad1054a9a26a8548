#pragma once

#include <QString>
#include <functional>

#include "toolkit/qt/render_widgets.h"

namespace toolkit {

struct KeyboardShortcutOptions {
  // As QKeySequence reads it ("Ctrl+R").
  QString keys;
  // Absent: the keys do nothing here.
  std::function<void()> onActivated;
};

// Calls onActivated when its keys are pressed anywhere in the window it is
// shown in, whichever widget has the focus. The child is laid out filling it.
class KeyboardShortcut final : public SingleChildRenderWidget {
 public:
  KeyboardShortcut(KeyboardShortcutOptions options, WidgetRef child, KeyRef key = nullptr)
      : SingleChildRenderWidget(std::move(child), std::move(key)), options_(std::move(options)) {}
  const KeyboardShortcutOptions& options() const { return options_; }
  std::unique_ptr<Element> createElement() const override;

 private:
  KeyboardShortcutOptions options_;
};

}  // namespace toolkit
