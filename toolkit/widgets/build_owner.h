#pragma once

#include <unordered_map>
#include <vector>

namespace toolkit {

class Element;
class GlobalKey;

// Keeps the dirty elements and rebuilds them once per frame, parents before
// children; also the registry of mounted global keys. One per process, main
// thread only. Registers itself with the Binding's frames on first use.
class BuildOwner {
 public:
  static BuildOwner& instance();

  // Queues a dirty element and asks for a frame.
  void scheduleBuildFor(Element* element);
  // Drops an element that leaves the tree while queued.
  void forgetDirty(Element* element);
  // Rebuilds every queued element (and any that become dirty meanwhile),
  // shallowest first. Each is rebuilt at most once per call unless it is
  // marked dirty again by a later build.
  void buildScope();
  bool hasDirtyElements() const { return !dirty_.empty(); }

  void registerGlobalKey(const GlobalKey* key, Element* element);
  void unregisterGlobalKey(const GlobalKey* key, Element* element);
  Element* elementFor(const GlobalKey* key) const;

 private:
  BuildOwner();

  std::vector<Element*> dirty_;
  bool dirtyNeedsSorting_ = false;
  std::unordered_map<const GlobalKey*, Element*> globalKeys_;
};

}  // namespace toolkit
