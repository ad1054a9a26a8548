#include "toolkit/material/drop_target.h"

#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include "toolkit/qt/child_host_widget.h"

namespace toolkit {
namespace {

class DropAreaWidget final : public ChildHostWidget {
 public:
  DropAreaWidget() { setAcceptDrops(true); }

  DropTargetOptions options;

 protected:
  void dragEnterEvent(QDragEnterEvent* event) override {
    if (!event->mimeData()->hasUrls()) return event->ignore();
    if (!options.enabled) {
      call(options.onRefusedDrag);
      return event->ignore();
    }
    event->acceptProposedAction();
    inside_ = true;
    call(options.onDragEntered);
  }
  void dragMoveEvent(QDragMoveEvent* event) override {
    if (!options.enabled) return event->ignore();
    event->acceptProposedAction();
  }
  void dragLeaveEvent(QDragLeaveEvent* event) override {
    event->accept();
    if (!std::exchange(inside_, false)) return;
    call(options.onDragExited);
  }
  void dropEvent(QDropEvent* event) override {
    if (!options.enabled || !event->mimeData()->hasUrls()) {
      inside_ = false;
      if (!options.enabled && event->mimeData()->hasUrls()) call(options.onRefusedDrag);
      return event->ignore();
    }
    event->acceptProposedAction();
    QStringList urls;
    for (const QUrl& url : event->mimeData()->urls()) urls << QString::fromUtf8(url.toEncoded());
    // Copies: a handler may rebuild this widget and replace the options.
    const DropTargetOptions handlers = options;
    inside_ = false;
    call(handlers.onDragExited);
    if (handlers.onDragDone) handlers.onDragDone(urls);
  }

 private:
  static void call(const std::function<void()>& handler) {
    if (handler) {
      // The copy keeps the callable alive if it replaces the options that hold the original.
      const std::function<void()> copy = handler;
      copy();
    }
  }
  bool inside_ = false;
};

class DropTargetElement final : public SingleChildRenderElement {
 public:
  using SingleChildRenderElement::SingleChildRenderElement;

 protected:
  QWidget* createQWidget() override { return new DropAreaWidget(); }
  void updateQWidget(const Widget*) override {
    static_cast<DropAreaWidget&>(*qwidget()).options =
        static_cast<const DropTarget&>(widget()).options();
  }
  void placeChildren(const std::vector<QWidget*>& children) override {
    static_cast<DropAreaWidget&>(*qwidget())
        .hostLayout()
        .setChild(children.empty() ? nullptr : children.front());
  }
};

}  // namespace

std::unique_ptr<Element> DropTarget::createElement() const {
  return std::make_unique<DropTargetElement>(self());
}

}  // namespace toolkit
