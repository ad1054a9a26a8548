#pragma once

#include "app/state/zr_change_notifier.h"

// Screen-wide settings of the page frame, published at the root so any part
// of the application could change them. All false; the normal layout ignores
// them, and nothing in the application changes them yet.
class ZRScaffoldModel final : public ZRChangeNotifier {
 public:
  bool hideAppBar = false;
  bool fullScreen = false;
  bool dense = false;
  bool showDiagnostics = false;
};
