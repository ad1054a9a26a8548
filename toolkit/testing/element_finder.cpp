/*
 * Flattens the tree into a fresh list on each call, which the lookup by key then scans, so a
 * search sees the tree as it is at that moment.
 */
#include "toolkit/testing/element_finder.h"

#include <functional>

namespace toolkit::testkit {

std::vector<Element*> ElementFinder::allElements() {
  std::vector<Element*> all;
  Element* root = treeRoot();
  if (!root) return all;
  std::function<void(Element&)> walk = [&](Element& element) {
    all.push_back(&element);
    element.visitChildren(walk);
  };
  root->visitChildren(walk);
  return all;
}

Element* ElementFinder::elementWithKey(const Key& key) {
  for (Element* e : allElements()) {
    // Keys are compared by equals(), so a separate but equal key matches. With several matches the
    // first in tree order wins.
    if (e->widget().key() && e->widget().key()->equals(key)) return e;
  }
  return nullptr;
}

Element& ElementFinder::only(const std::vector<Element*>& found, const std::string& what) {
  if (found.size() != 1) {
    throw std::runtime_error("expected one " + what + ", found " + std::to_string(found.size()));
  }
  return *found.front();
}

}  // namespace toolkit::testkit
