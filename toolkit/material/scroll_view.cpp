#include "toolkit/material/scroll_view.h"

#include <QApplication>
#include <algorithm>
#include <map>

#include "toolkit/material/theme.h"
#include "toolkit/qt/qt_conversions.h"
#include "toolkit/qt/render_element.h"
#include "toolkit/qt/scroll_view_widget.h"
#include "toolkit/qt/widget_view.h"

namespace toolkit {
namespace {

// Keeps the children of the built band by index. The band follows the
// viewport: the QWidget reports each scroll and resize, and when the band
// changes the element rebuilds in the next frame (or at once, when the
// keyboard needs a child that is not built yet).
class ScrollViewElement final : public RenderElement {
 public:
  using RenderElement::RenderElement;

  void visitChildren(const std::function<void(Element&)>& visitor) override {
    // (A slot is empty only while a builder that threw left it so.)
    for (auto& [index, child] : children_) {
      if (child) visitor(*child);
    }
  }

 protected:
  QWidget* createQWidget() override {
    auto* view = new ScrollViewWidget();
    view->setHooks({.viewportChanged = [this] { viewportChanged(); },
                    .indexOf = [this](const QWidget* widget) { return indexOf(widget); },
                    .childWidget = [this](int index) { return childWidget(index); }});
    return view;
  }

  void buildChildren() override {
    const ScrollViewOptions& options = description();
    view().setGeometryModel({.count = options.itemCount,
                             .itemExtent = options.itemExtent,
                             .maxCrossAxisExtent = options.maxCrossAxisExtent,
                             .spacing = options.spacing,
                             .padding = options.padding});
    built_ = view().bandToBuild(options.cacheExtent);
    // The child with the keyboard focus stays, out of view, until the focus
    // leaves it: removing it would hand the focus to some other widget.
    const int focused = indexOf(QApplication::focusWidget());
    for (auto it = children_.begin(); it != children_.end();) {
      if (built_.contains(it->first) || (it->first == focused && focused < options.itemCount)) {
        ++it;
        continue;
      }
      updateChild(it->second, nullptr);
      it = children_.erase(it);
    }
    for (int index = built_.first; index < built_.last; ++index) {
      WidgetRef child = options.itemBuilder ? options.itemBuilder(*this, index) : nullptr;
      if (child) {
        updateChild(children_[index], child);
      } else if (const auto found = children_.find(index); found != children_.end()) {
        updateChild(found->second, nullptr);
        children_.erase(found);
      }
    }
    markNeedsChildSync();
  }

  void updateQWidget(const Widget*) override {
    const ScrollViewOptions& options = description();
    const ColorScheme& scheme = Theme::of(*this).colorScheme;
    const Color thumb = options.thumbColor.value_or(scheme.onSurface.withOpacity(0.32));
    view().setBarColors(toQColor(thumb),
                        toQColor(thumb.withOpacity(std::min(1.0f, thumb.a() * 1.8f))));
    view().setFocusRingColor(toQColor(scheme.onSurface));
  }

  void placeChildren(const std::vector<QWidget*>&) override {
    const LazyGridGeometry geometry = view().geometry();
    bool anyFocusable = false;
    for (auto& [index, child] : children_) {
      QWidget* widget = widgetOf(child);
      if (!widget) continue;
      if (widget->parentWidget() != &view().content()) widget->setParent(&view().content());
      widget->setGeometry(geometry.itemRect(index).toRect());
      widget->show();
      anyFocusable = anyFocusable || takesFocus(*widget);
    }
    view().setTakesFocus(!anyFocusable);
  }

  void unmount() override {
    view().setHooks({});
    RenderElement::unmount();
  }

 private:
  const ScrollViewOptions& description() const {
    return static_cast<const ScrollView&>(widget()).options();
  }
  ScrollViewWidget& view() const { return static_cast<ScrollViewWidget&>(*qwidget()); }

  static QWidget* widgetOf(const std::unique_ptr<Element>& child) {
    if (!child) return nullptr;
    RenderElement* render = renderDescendantOf(*child);
    return render ? render->qwidget() : nullptr;
  }
  static bool takesFocus(QWidget& widget) {
    if (widget.focusPolicy() & Qt::TabFocus) return true;
    for (QWidget* inner : widget.findChildren<QWidget*>()) {
      if (inner->focusPolicy() & Qt::TabFocus) return true;
    }
    return false;
  }

  // A scroll or a resize: another band, or the same children placed anew
  // (a resize can change the columns).
  void viewportChanged() {
    if (!mounted()) return;
    if (view().bandToBuild(description().cacheExtent) != built_) {
      markNeedsBuild();
    } else {
      markNeedsChildSync();
    }
  }

  int indexOf(const QWidget* widget) const {
    for (const auto& [index, child] : children_) {
      QWidget* root = widgetOf(child);
      if (root && (root == widget || root->isAncestorOf(widget))) return index;
    }
    return -1;
  }

  // The keyboard moves to `index`, which the view has just scrolled to:
  // a frame now builds and places it.
  QWidget* childWidget(int index) {
    if (!children_.contains(index)) {
      // The frame may also take this view away (a rebuild above it).
      const Lifetime alive = lifetime();
      WidgetView::flushFrame();
      if (!alive.isAlive()) return nullptr;
    }
    const auto found = children_.find(index);
    return found == children_.end() ? nullptr : widgetOf(found->second);
  }

  std::map<int, std::unique_ptr<Element>> children_;
  LazyGridGeometry::Range built_;
};

}  // namespace

std::unique_ptr<Element> ScrollView::createElement() const {
  return std::make_unique<ScrollViewElement>(self());
}

}  // namespace toolkit
