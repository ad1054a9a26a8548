/*
 * Turns a BoxSpec into the state of one BoxWidget. Each update reads the whole spec afresh and
 * applies it, so a part that went back to its default is reset too; placeChildren then puts the
 * single child into the layout.
 */
#include "toolkit/material/box.h"

#include <QGraphicsOpacityEffect>

#include "toolkit/qt/box_widget.h"

namespace toolkit {

std::unique_ptr<Element> BoxRenderWidget::createElement() const {
  return std::make_unique<BoxElement>(self());
}

QWidget* BoxElement::createQWidget() {
  return new BoxWidget();
}

void BoxElement::updateQWidget(const Widget* oldWidget) {
  auto& box = static_cast<BoxWidget&>(*qwidget());
  const BoxSpec spec = static_cast<const BoxRenderWidget&>(widget()).boxSpec();
  box.setMargin(spec.margin);
  box.setPadding(spec.padding);
  // An empty Qt::Alignment stands for no alignment, where the child fills the box.
  box.boxLayout().setChildAlignment(spec.alignment ? spec.alignment->toQt() : Qt::Alignment());
  box.setFixedExtent(spec.width, spec.height);
  box.setDecoration(spec.decoration);
  box.setSizePolicy(spec.alignment ? QSizePolicy::Expanding : QSizePolicy::Preferred,
                    spec.alignment ? QSizePolicy::Expanding : QSizePolicy::Preferred);

  if (box.isEnabled() == spec.ignoring) box.setEnabled(!spec.ignoring);

  auto* effect = qobject_cast<QGraphicsOpacityEffect*>(box.graphicsEffect());
  // The effect exists only below full opacity and is reused while the value changes; installing
  // nullptr makes Qt delete it.
  if (spec.opacity < 1.0) {
    if (!effect) {
      effect = new QGraphicsOpacityEffect(&box);
      box.setGraphicsEffect(effect);
    }
    effect->setOpacity(spec.opacity);
  } else if (effect) {
    box.setGraphicsEffect(nullptr);
  }

  const int oldFlex = box.property(kFlexProperty).toInt();
  if (oldFlex != spec.flex || !oldWidget) {
    box.setProperty(kFlexProperty, spec.flex);
    // The parent shares out space by this factor, so a later change must make it sync its children
    // again.
    if (oldWidget && oldFlex != spec.flex) {
      if (RenderElement* parent = renderAncestorOf(*this)) parent->markNeedsChildSync();
    }
  }
}

void BoxElement::placeChildren(const std::vector<QWidget*>& children) {
  static_cast<BoxWidget&>(*qwidget())
      .boxLayout()
      .setChild(children.empty() ? nullptr : children.front());
}

}  // namespace toolkit
