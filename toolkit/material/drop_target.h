#pragma once

#include <QStringList>
#include <functional>

#include "toolkit/qt/render_widgets.h"

namespace toolkit {

struct DropTargetOptions {
  // While false the target refuses every drop (the desktop shows that the
  // files cannot go there) and reports only through onRefusedDrag.
  bool enabled = true;
  // While disabled: files were dragged over the target (or dropped on it)
  // and refused, so that whoever refused can say why.
  std::function<void()> onRefusedDrag;
  std::function<void()> onDragEntered;
  // Also called right before onDragDone: a drop ends the drag.
  std::function<void()> onDragExited;
  // The dropped items as the desktop sends them: URLs ("file:///a/b%20c.jpg"),
  // percent-escapes and all, in the order given.
  std::function<void(const QStringList& urls)> onDragDone;
};

// The file-drop facility: takes files dragged from the desktop onto its child.
class DropTarget final : public SingleChildRenderWidget {
 public:
  DropTarget(DropTargetOptions options, WidgetRef child, KeyRef key = nullptr)
      : SingleChildRenderWidget(std::move(child), std::move(key)), options_(std::move(options)) {}
  const DropTargetOptions& options() const { return options_; }
  std::unique_ptr<Element> createElement() const override;

 private:
  DropTargetOptions options_;
};

}  // namespace toolkit
