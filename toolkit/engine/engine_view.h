#pragma once

#include <QWidget>

#include "toolkit/engine/engine.h"

namespace toolkit {

// The engine's view for a host window. Creating it brings up the engine; the
// host makes it the window's content and registers its native plug-ins with
// registry(). The engine starts from the event loop, so after whatever the
// host does in the same turn: its plug-ins are registered by then. Owned by
// its Qt parent (the window, once it is the window's content). Main thread
// only; one at a time (see Engine).
class EngineView final : public QWidget {
 public:
  explicit EngineView(EngineOptions options = EngineOptions::defaultApplication(),
                      QWidget* parent = nullptr);
  ~EngineView() override;

  Engine& engine() { return *engine_; }
  PluginRegistry& registry() { return engine_->registry(); }

 private:
  WidgetView* view_;
  std::unique_ptr<Engine> engine_;
};

}  // namespace toolkit
