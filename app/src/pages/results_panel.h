#pragma once

#include <QString>
#include <functional>

#include "toolkit/material/color_scheme.h"
#include "toolkit/material/drop_target.h"
#include "toolkit/widgets/element.h"

// In place of the drop zone: the results grid, with "Clear" and "Close".
namespace ResultsPanel {

struct Options {
  int count = 0;
  // Beside the title: how the run goes, or what the grid holds.
  QString status;
  // Tile `index`, newest run first; built only while in view or near it.
  std::function<toolkit::WidgetRef(toolkit::BuildContext& context, int index)> tileAt;
  std::function<void()> onClear;
  std::function<void()> onClose;
  // Photos dropped on the grid are taken as on the zone.
  toolkit::DropTargetOptions drop;
};

toolkit::WidgetRef grid(const toolkit::ColorScheme& colors, Options options);

}  // namespace ResultsPanel
