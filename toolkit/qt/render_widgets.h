/*
 * Connects child descriptions to live child elements. A widget here only carries descriptions,
 * while the matching element owns the Elements made from them: on a rebuild, buildChildren hands
 * the new descriptions and the owned elements to updateChild or updateChildren. Through
 * visitChildren the owned elements become reachable for tree walks, including the one in
 * syncChildren that collects QWidgets.
 */
#pragma once

#include <memory>
#include <vector>

#include "toolkit/qt/render_element.h"
#include "toolkit/widgets/widget.h"

namespace toolkit {

// A widget backed by a QWidget that holds at most one child.
class SingleChildRenderWidget : public Widget {
 public:
  explicit SingleChildRenderWidget(WidgetRef child, KeyRef key = nullptr)
      : Widget(std::move(key)), child_(std::move(child)) {}
  const WidgetRef& child() const { return child_; }

 private:
  WidgetRef child_;
};

class SingleChildRenderElement : public RenderElement {
 public:
  using RenderElement::RenderElement;
  void visitChildren(const std::function<void(Element&)>& visitor) override {
    if (child_) visitor(*child_);
  }

 protected:
  void buildChildren() override {
    // The cast is unchecked, so an element of this class must belong to a SingleChildRenderWidget.
    updateChild(child_, static_cast<const SingleChildRenderWidget&>(widget()).child());
  }

 private:
  std::unique_ptr<Element> child_;
};

// A widget backed by a QWidget that lays out a list of children.
class MultiChildRenderWidget : public Widget {
 public:
  explicit MultiChildRenderWidget(std::vector<WidgetRef> children, KeyRef key = nullptr)
      : Widget(std::move(key)), children_(std::move(children)) {}
  const std::vector<WidgetRef>& children() const { return children_; }

 private:
  std::vector<WidgetRef> children_;
};

class MultiChildRenderElement : public RenderElement {
 public:
  using RenderElement::RenderElement;
  void visitChildren(const std::function<void(Element&)>& visitor) override {
    // Entries are dereferenced without a check, so the list must hold no null when it is visited.
    for (auto& child : children_) visitor(*child);
  }
  std::size_t childCount() const { return children_.size(); }

 protected:
  void buildChildren() override {
    updateChildren(children_, static_cast<const MultiChildRenderWidget&>(widget()).children());
  }

 private:
  std::vector<std::unique_ptr<Element>> children_;
};

// A render element without children.
class LeafRenderElement : public RenderElement {
 public:
  using RenderElement::RenderElement;
};

}  // namespace toolkit
