#include "toolkit/material/flex.h"

#include <QBoxLayout>
#include <cmath>

#include "toolkit/material/box.h"

namespace toolkit {
namespace {

// The QWidget behind a row or column: a box layout filled from the element
// children. It never keeps the children: the sync step hands over the
// current list whenever they or their arrangement change, so a child deleted
// by a rebuild is never touched again (the box layout drops its own item for
// a deleted widget by itself).
class FlexWidget final : public QWidget {
 public:
  FlexWidget() : layout_(new QBoxLayout(QBoxLayout::LeftToRight, this)) {
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
  }

  // Takes the description's settings. Returns whether the children must be
  // arranged again, which place() does with the current children.
  bool apply(const Flex& flex) {
    const bool horizontal = flex.direction() == Axis::horizontal;
    layout_->setDirection(horizontal ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    // setSpacing invalidates the layout even when the value is the same.
    const int spacing = static_cast<int>(std::lround(flex.options().spacing));
    if (layout_->spacing() != spacing) layout_->setSpacing(spacing);
    const bool fill = flex.options().mainAxisSize == MainAxisSize::max;
    const QSizePolicy::Policy main = fill ? QSizePolicy::Expanding : QSizePolicy::Maximum;
    const QSizePolicy::Policy cross =
        flex.options().crossAxisAlignment == CrossAxisAlignment::stretch ? QSizePolicy::Expanding
                                                                         : QSizePolicy::Preferred;
    setSizePolicy(horizontal ? main : cross, horizontal ? cross : main);
    const bool same =
        applied_ && sameArrangement(options_, flex.options()) && horizontal_ == horizontal;
    options_ = flex.options();
    horizontal_ = horizontal;
    applied_ = true;
    return !same;
  }

  // Fills the layout with `children` (the current render children, in
  // order) and the stretch spacers that stand in for the main axis
  // alignment. Leaves the layout alone when it holds that already.
  void place(const std::vector<QWidget*>& children) {
    if (!applied_) return;
    const std::vector<Entry> plan = arrangement(children);
    if (holds(plan)) return;
    while (QLayoutItem* item = layout_->takeAt(0)) delete item;
    for (const Entry& entry : plan) {
      if (!entry.widget) {
        layout_->addStretch(entry.stretch);
        continue;
      }
      layout_->addWidget(entry.widget, entry.stretch, entry.alignment);
      entry.widget->show();
    }
  }

 private:
  // One item of the layout: a child, or a spacer when `widget` is null.
  struct Entry {
    QWidget* widget;
    int stretch;
    Qt::Alignment alignment;
  };

  static bool sameArrangement(const Flex::Options& a, const Flex::Options& b) {
    return a.mainAxisAlignment == b.mainAxisAlignment &&
           a.crossAxisAlignment == b.crossAxisAlignment;
  }

  Qt::Alignment crossAlignment() const {
    switch (options_.crossAxisAlignment) {
      case CrossAxisAlignment::start:
        return horizontal_ ? Qt::AlignTop : Qt::AlignLeft;
      case CrossAxisAlignment::end:
        return horizontal_ ? Qt::AlignBottom : Qt::AlignRight;
      case CrossAxisAlignment::center:
        return horizontal_ ? Qt::AlignVCenter : Qt::AlignHCenter;
      case CrossAxisAlignment::stretch:
        return Qt::Alignment();
    }
    return Qt::Alignment();
  }

  std::vector<Entry> arrangement(const std::vector<QWidget*>& children) const {
    std::vector<Entry> plan;
    bool anyFlex = false;
    for (QWidget* child : children) anyFlex = anyFlex || child->property(kFlexProperty).toInt() > 0;
    const MainAxisAlignment main = anyFlex ? MainAxisAlignment::start : options_.mainAxisAlignment;
    const auto spacer = [&](int factor) {
      if (!anyFlex) plan.push_back({nullptr, factor, Qt::Alignment()});
    };
    if (main == MainAxisAlignment::end || main == MainAxisAlignment::center) spacer(1);
    if (main == MainAxisAlignment::spaceAround || main == MainAxisAlignment::spaceEvenly) spacer(1);
    for (std::size_t i = 0; i < children.size(); ++i) {
      if (i > 0 && main == MainAxisAlignment::spaceBetween) spacer(1);
      if (i > 0 && main == MainAxisAlignment::spaceAround) spacer(2);
      if (i > 0 && main == MainAxisAlignment::spaceEvenly) spacer(1);
      plan.push_back({children[i], children[i]->property(kFlexProperty).toInt(), crossAlignment()});
    }
    if (main == MainAxisAlignment::start || main == MainAxisAlignment::center) spacer(1);
    if (main == MainAxisAlignment::spaceAround || main == MainAxisAlignment::spaceEvenly) spacer(1);
    return plan;
  }

  // Whether the layout's items are exactly `plan`.
  bool holds(const std::vector<Entry>& plan) const {
    if (layout_->count() != static_cast<int>(plan.size())) return false;
    for (int i = 0; i < layout_->count(); ++i) {
      const Entry& entry = plan[static_cast<std::size_t>(i)];
      QLayoutItem* item = layout_->itemAt(i);
      if (item->widget() != entry.widget || layout_->stretch(i) != entry.stretch) return false;
      if (entry.widget && item->alignment() != entry.alignment) return false;
      if (!entry.widget && !item->spacerItem()) return false;
    }
    return true;
  }

  QBoxLayout* layout_;
  Flex::Options options_;
  bool horizontal_ = true;
  bool applied_ = false;
};

class FlexElement final : public MultiChildRenderElement {
 public:
  using MultiChildRenderElement::MultiChildRenderElement;

 protected:
  QWidget* createQWidget() override { return new FlexWidget(); }
  void updateQWidget(const Widget*) override {
    if (static_cast<FlexWidget&>(*qwidget()).apply(static_cast<const Flex&>(widget())))
      markNeedsChildSync();
  }
  void placeChildren(const std::vector<QWidget*>& children) override {
    static_cast<FlexWidget&>(*qwidget()).place(children);
  }
};

}  // namespace

std::unique_ptr<Element> Flex::createElement() const {
  return std::make_unique<FlexElement>(self());
}

}  // namespace toolkit
