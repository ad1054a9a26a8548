/*
 * Ties a QWidget's lifetime to its element and keeps placement current. After mount creates the
 * widget, performRebuild builds the children first and then applies the description. Both mount
 * and unmount ask the nearest render ancestor to place its children again, which happens later,
 * when RenderSync calls syncChildren.
 */
#include "toolkit/qt/render_element.h"

#include "toolkit/qt/render_sync.h"

#include <utility>

namespace toolkit {

RenderElement::~RenderElement() {
  delete qwidget_.data();
}

void RenderElement::mount(Element* parent) {
  qwidget_ = createQWidget();
  Element::mount(parent);
  if (RenderElement* ancestor = renderAncestorOf(*this)) ancestor->markNeedsChildSync();
  markNeedsChildSync();
}

void RenderElement::performRebuild() {
  buildChildren();
  if (!qwidget_) return;
  const WidgetRef old = std::exchange(applied_, widgetRef());
  updateQWidget(old.get());
}

void RenderElement::unmount() {
  // The pending list holds raw pointers, so this element's entries are cleared before it goes
  // away.
  RenderSync::instance().forget(this);
  RenderElement* ancestor = renderAncestorOf(*this);
  delete qwidget_.data();
  qwidget_ = nullptr;
  Element::unmount();
  if (ancestor && ancestor->mounted()) ancestor->markNeedsChildSync();
}

RenderElement* RenderElement::renderAncestorOf(const Element& element) {
  for (Element* e = element.parent(); e; e = e->parent()) {
    if (auto* render = dynamic_cast<RenderElement*>(e)) return render;
  }
  return nullptr;
}

RenderElement* RenderElement::renderDescendantOf(Element& element) {
  Element* current = &element;
  while (current) {
    if (auto* render = dynamic_cast<RenderElement*>(current)) return render;
    Element* next = nullptr;
    // The visit cannot be stopped early, so the first child is kept and later ones are ignored.
    current->visitChildren([&](Element& child) {
      if (!next) next = &child;
    });
    current = next;
  }
  return nullptr;
}

void RenderElement::markNeedsChildSync() {
  // The flag stays set until syncChildren runs, so repeated requests queue the element once.
  if (needsChildSync_ || !mounted()) return;
  needsChildSync_ = true;
  RenderSync::instance().schedule(this);
}

void RenderElement::syncChildren() {
  needsChildSync_ = false;
  if (!qwidget_) return;
  std::vector<QWidget*> children;
  visitChildren([&](Element& child) {
    if (RenderElement* render = renderDescendantOf(child)) {
      if (render->qwidget_) children.push_back(render->qwidget_);
    }
  });
  placeChildren(children);
}

}  // namespace toolkit
