#include "toolkit/material/flex.h"

#include <QBoxLayout>
#include <cmath>

#include "toolkit/material/box.h"

namespace toolkit {
namespace {

// The QWidget behind a row or column: a box layout that is filled anew from
// the element children whenever they change.
class FlexWidget final : public QWidget {
 public:
  FlexWidget() : layout_(new QBoxLayout(QBoxLayout::LeftToRight, this)) {
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
  }

  void apply(const Flex& flex) {
    const bool horizontal = flex.direction() == Axis::horizontal;
    layout_->setDirection(horizontal ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    layout_->setSpacing(static_cast<int>(std::lround(flex.options().spacing)));
    const bool fill = flex.options().mainAxisSize == MainAxisSize::max;
    const QSizePolicy::Policy main = fill ? QSizePolicy::Expanding : QSizePolicy::Maximum;
    const QSizePolicy::Policy cross = flex.options().crossAxisAlignment == CrossAxisAlignment::stretch
                                          ? QSizePolicy::Expanding
                                          : QSizePolicy::Preferred;
    setSizePolicy(horizontal ? main : cross, horizontal ? cross : main);
    if (options_.has_value() && sameLayout(*options_, flex.options()) && horizontal_ == horizontal) return;
    options_ = flex.options();
    horizontal_ = horizontal;
    relayout();
  }

  void place(const std::vector<QWidget*>& children) {
    children_ = children;
    relayout();
  }

 private:
  static bool sameLayout(const Flex::Options& a, const Flex::Options& b) {
    return a.mainAxisAlignment == b.mainAxisAlignment && a.crossAxisAlignment == b.crossAxisAlignment;
  }

  Qt::Alignment crossAlignment() const {
    switch (options_->crossAxisAlignment) {
      case CrossAxisAlignment::start: return horizontal_ ? Qt::AlignTop : Qt::AlignLeft;
      case CrossAxisAlignment::end: return horizontal_ ? Qt::AlignBottom : Qt::AlignRight;
      case CrossAxisAlignment::center: return horizontal_ ? Qt::AlignVCenter : Qt::AlignHCenter;
      case CrossAxisAlignment::stretch: return Qt::Alignment();
    }
    return Qt::Alignment();
  }

  // Empties the layout (keeping the widgets) and fills it again in order,
  // with stretch spacers that stand in for the main axis alignment.
  void relayout() {
    if (!options_) return;
    while (QLayoutItem* item = layout_->takeAt(0)) delete item;
    bool anyFlex = false;
    for (QWidget* child : children_) anyFlex = anyFlex || child->property(kFlexProperty).toInt() > 0;

    const MainAxisAlignment main = anyFlex ? MainAxisAlignment::start : options_->mainAxisAlignment;
    const auto spacer = [&](int factor) {
      if (!anyFlex) layout_->addStretch(factor);
    };
    if (main == MainAxisAlignment::end || main == MainAxisAlignment::center) spacer(1);
    if (main == MainAxisAlignment::spaceAround || main == MainAxisAlignment::spaceEvenly) spacer(1);
    for (std::size_t i = 0; i < children_.size(); ++i) {
      if (i > 0 && main == MainAxisAlignment::spaceBetween) spacer(1);
      if (i > 0 && main == MainAxisAlignment::spaceAround) spacer(2);
      if (i > 0 && main == MainAxisAlignment::spaceEvenly) spacer(1);
      QWidget* child = children_[i];
      layout_->addWidget(child, child->property(kFlexProperty).toInt(), crossAlignment());
      child->show();
    }
    if (main == MainAxisAlignment::start || main == MainAxisAlignment::center) spacer(1);
    if (main == MainAxisAlignment::spaceAround || main == MainAxisAlignment::spaceEvenly) spacer(1);
  }

  QBoxLayout* layout_;
  std::vector<QWidget*> children_;
  std::optional<Flex::Options> options_;
  bool horizontal_ = true;
};

class FlexElement final : public MultiChildRenderElement {
 public:
  using MultiChildRenderElement::MultiChildRenderElement;

 protected:
  QWidget* createQWidget() override { return new FlexWidget(); }
  void updateQWidget(const Widget*) override {
    static_cast<FlexWidget&>(*qwidget()).apply(static_cast<const Flex&>(widget()));
  }
  void placeChildren(const std::vector<QWidget*>& children) override {
    static_cast<FlexWidget&>(*qwidget()).place(children);
  }
};

}  // namespace

std::unique_ptr<Element> Flex::createElement() const { return std::make_unique<FlexElement>(self()); }

}  // namespace toolkit
