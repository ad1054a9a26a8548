#pragma once

#include <QWidget>

#include "toolkit/qt/single_child_layout.h"

namespace toolkit {

// A transparent QWidget that lays out one child filling it; the base of the
// interactive wrappers (tap areas, drop targets).
class ChildHostWidget : public QWidget {
 public:
  explicit ChildHostWidget(QWidget* parent = nullptr)
      : QWidget(parent), layout_(new SingleChildLayout(this)) {}
  SingleChildLayout& hostLayout() { return *layout_; }

 private:
  SingleChildLayout* layout_;
};

}  // namespace toolkit
