#pragma once

#include <QWidget>
#include <cstdint>
#include <memory>

#include "toolkit/widgets/root_element.h"
#include "toolkit/widgets/widget.h"

namespace toolkit {

class SingleChildLayout;

// A QWidget that shows a widget tree: the root's QWidget fills it. The host
// window embeds one of these. Owns the tree; destroying the view removes the
// tree first (every state disposed). Main thread only.
class WidgetView final : public QWidget {
 public:
  explicit WidgetView(QWidget* parent = nullptr);
  ~WidgetView() override;

  // Shows `widget` (mounting the tree, or updating it in place). The native
  // widgets are placed by the next frame, or at once with flushFrame().
  void setRoot(WidgetRef widget);
  // Removes the tree.
  void clearRoot();
  RootElement* rootElement() const { return root_.get(); }

  // Runs the pending microtasks and one frame now (rebuild, then placement).
  static void flushFrame();

  // A widget whose property of this name is true is one Tab stop for itself
  // and everything inside it: Tab gives it the focus (whatever its focus
  // policy), it hands the focus on inside, and the next Tab leaves it.
  static constexpr char kOneTabStop[] = "toolkitOneTabStop";

 protected:
  // Tab and Shift+Tab go through the tree's focusable widgets in tree order
  // (the order they appear in), wrapping around at the ends, a one-stop
  // widget (kOneTabStop) counting once; Qt's own chain follows the order in
  // which widgets were created and placed.
  bool focusNextPrevChild(bool next) override;

 private:
  class HostElement;
  std::unique_ptr<RootElement> root_;
  SingleChildLayout* layout_;
  // The frame callback that places the root's widget; removed in the destructor.
  std::uint64_t frameCallback_ = 0;
};

}  // namespace toolkit
