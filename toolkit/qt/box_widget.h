#pragma once

#include <QWidget>
#include <optional>

#include "toolkit/painting/box_decoration.h"
#include "toolkit/painting/edge_insets.h"
#include "toolkit/qt/single_child_layout.h"

namespace toolkit {

// The QWidget behind the single-child boxes (padding, alignment, sized box,
// container): paints an optional decoration (fill, border, rounded corners or
// a circle) and lays out one child with padding and alignment. Transparent
// where nothing is painted; opaque to Qt when an opaque fill covers it all.
class BoxWidget final : public QWidget {
 public:
  explicit BoxWidget(QWidget* parent = nullptr);

  SingleChildLayout& boxLayout() { return *layout_; }
  void setDecoration(const std::optional<BoxDecoration>& decoration);
  void setPadding(const EdgeInsets& padding);
  // Space outside the decoration.
  void setMargin(const EdgeInsets& margin);
  // Absent sides follow the content.
  void setFixedExtent(std::optional<double> width, std::optional<double> height);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  SingleChildLayout* layout_;
  void applyMargins();
  void updateOpaque();

  std::optional<BoxDecoration> decoration_;
  EdgeInsets padding_;
  EdgeInsets margin_;
};

}  // namespace toolkit
