#pragma once

#include "toolkit/qt/render_widgets.h"

namespace toolkit {

// Shows the index-th of its children (none when out of range) while taking
// the size of the largest, so that switching never moves anything around it.
// Every child keeps its element and state whether shown or not.
class IndexedStack final : public MultiChildRenderWidget {
 public:
  IndexedStack(int index, std::vector<WidgetRef> children, KeyRef key = nullptr)
      : MultiChildRenderWidget(std::move(children), std::move(key)), index_(index) {}
  int index() const { return index_; }
  std::unique_ptr<Element> createElement() const override;

 private:
  int index_;
};

}  // namespace toolkit
