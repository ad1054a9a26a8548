/*
 * Puts the page frame under a ZRConsumer: build() returns only the consumer, whose callback goes
 * through renderScaffold to renderScaffoldNormal, where the frame is made.
 */
#include "app/widgets/zr_scaffold.h"

#include "app/state/zr_consumer.h"
#include "toolkit/material/scaffold.h"

std::unique_ptr<toolkit::State> ZRScaffold::createState() const {
  return std::make_unique<ZRScaffoldState>();
}

toolkit::WidgetRef ZRScaffoldState::build(toolkit::BuildContext&) {
  // The callback captures `this`, so it must not run once the state is destroyed.
  return std::make_shared<ZRConsumer<ZRScaffoldModel>>(
      [this](toolkit::BuildContext& context, ZRScaffoldModel& model, const toolkit::WidgetRef&) {
        return renderScaffold(context, model);
      });
}

toolkit::WidgetRef ZRScaffoldState::renderScaffold(toolkit::BuildContext& context,
                                                   ZRScaffoldModel& model) {
  return renderScaffoldNormal(context, model);
}

toolkit::WidgetRef ZRScaffoldState::renderScaffoldNormal(toolkit::BuildContext&, ZRScaffoldModel&) {
  // Both slots are read through widget() at each render, not copied into the state.
  return std::make_shared<toolkit::Scaffold>(
      toolkit::ScaffoldOptions{.appBar = widget().appBar, .body = widget().body}, scaffoldKey);
}
