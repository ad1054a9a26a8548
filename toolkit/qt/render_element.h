#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>
#include <vector>

#include "toolkit/widgets/element.h"

namespace toolkit {

// An element backed by one real Qt widget. The element creates its QWidget
// when it is mounted (before its children, so they can be placed into it),
// brings it in line with the description after each rebuild (a new
// description, or an inherited value it looked up changed), and deletes it
// when it is unmounted (after its children are gone). The QWidget is placed
// into the nearest render ancestor's QWidget by that ancestor, in element
// order, during the frame's sync step. Main thread only.
class RenderElement : public Element {
 public:
  using Element::Element;
  ~RenderElement() override;

  // The backing widget; null before mount and after unmount.
  QWidget* qwidget() const { return qwidget_; }

  void mount(Element* parent) override;

  // The nearest render element above `element` (excluding it), or null.
  static RenderElement* renderAncestorOf(const Element& element);
  // The first render element at or below `element` along single-child
  // chains of non-render elements, or null.
  static RenderElement* renderDescendantOf(Element& element);

  // Places the QWidgets of the render children, in element order. Called by
  // the sync step for elements whose children changed.
  void syncChildren();
  // Asks the sync step to place the children again in this frame.
  void markNeedsChildSync();

 protected:
  // Makes the backing widget. Called once, on mount.
  virtual QWidget* createQWidget() = 0;
  // Brings the backing widget in line with widget(). `oldWidget` is the
  // description applied last time (possibly widget() itself, when only an
  // inherited value changed), or null right after creation. Inherited values
  // are looked up here, from this element.
  virtual void updateQWidget(const Widget* oldWidget) = 0;
  // Builds or updates the child elements (before updateQWidget).
  virtual void buildChildren() {}
  // Puts `children` (the render children's QWidgets, in order) into the
  // backing widget. Leaves override nothing. This is the only place where a
  // render element touches its children's QWidgets, and it keeps no pointer
  // to them past the call: a rebuild deletes children before the next sync,
  // so layout that needs the children waits for it (markNeedsChildSync).
  virtual void placeChildren(const std::vector<QWidget*>& children) { (void)children; }

  void performRebuild() final;
  void unmount() override;
  void childrenChanged() override { markNeedsChildSync(); }

 private:
  friend class RenderSync;
  QPointer<QWidget> qwidget_;
  WidgetRef applied_;
  bool needsChildSync_ = false;
};

}  // namespace toolkit
