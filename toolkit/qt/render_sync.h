#pragma once

#include <vector>

namespace toolkit {

class RenderElement;

// The frame step after the rebuild: render elements whose children came,
// went or moved place their children's QWidgets again. One per process,
// registered with the frames on first use. Main thread only.
class RenderSync {
 public:
  static RenderSync& instance();

  void schedule(RenderElement* element);
  void forget(RenderElement* element);
  // Runs every scheduled placement now.
  void flush();

 private:
  RenderSync();
  std::vector<RenderElement*> pending_;
};

}  // namespace toolkit
