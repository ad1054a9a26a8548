#pragma once

#include <memory>

#include "app/widgets/zr_scaffold_model.h"
#include "toolkit/widgets/element.h"
#include "toolkit/widgets/key.h"
#include "toolkit/widgets/stateful_widget.h"

// Frames a screen: the toolkit's page frame with `appBar` on top and `body`
// below, re-rendered whenever the published ZRScaffoldModel notifies. Needs a
// ZRScaffoldModel provider above it ("Provider not found: ZRScaffoldModel"
// otherwise). Main thread only.
class ZRScaffold final : public toolkit::StatefulWidget {
 public:
  ZRScaffold(toolkit::WidgetRef appBar, toolkit::WidgetRef body, bool safeArea = true,
             bool extendBody = false, toolkit::KeyRef key = nullptr)
      : StatefulWidget(std::move(key)),
        appBar(std::move(appBar)),
        body(std::move(body)),
        safeArea(safeArea),
        extendBody(extendBody) {}

  std::unique_ptr<toolkit::State> createState() const override;

  const toolkit::WidgetRef appBar;
  const toolkit::WidgetRef body;
  // Layout options for layouts other than the normal one; no visible effect yet.
  const bool safeArea;
  const bool extendBody;
};

class ZRScaffoldState final : public toolkit::StateOf<ZRScaffold> {
 public:
  toolkit::WidgetRef build(toolkit::BuildContext& context) override;

  toolkit::WidgetRef renderScaffold(toolkit::BuildContext& context, ZRScaffoldModel& model);
  toolkit::WidgetRef renderScaffoldNormal(toolkit::BuildContext& context, ZRScaffoldModel& model);

  // Made once with the state and given to the page frame on every build, so
  // the frame keeps its identity (and its state) and can be reached from
  // outside.
  const std::shared_ptr<const toolkit::GlobalKey> scaffoldKey = toolkit::makeGlobalKey();
};
