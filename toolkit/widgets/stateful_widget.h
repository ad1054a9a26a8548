#pragma once

#include <functional>

#include "toolkit/widgets/widget.h"

namespace toolkit {

class Element;
class StatefulElement;
class State;

// A widget whose element keeps a State object across rebuilds, for as long
// as it stays at its place with the same type and key.
class StatefulWidget : public Widget {
 public:
  using Widget::Widget;
  virtual std::unique_ptr<State> createState() const = 0;
  std::unique_ptr<Element> createElement() const override;
};

// The mutable half of a stateful widget. Hooks, in the order the toolkit calls
// them: initState (once, mounted), didChangeDependencies (once right after, and
// whenever an inherited widget it looked up notifies), build (each rebuild),
// didUpdateWidget (the parent gave a new widget), dispose (once, on removal,
// after the whole subtree below is gone). Main thread only.
class State {
 public:
  virtual ~State() = default;

  virtual void initState() {}
  virtual void didChangeDependencies() {}
  virtual std::shared_ptr<const Widget> build(Element& context) = 0;
  virtual void didUpdateWidget(const Widget& oldWidget) { (void)oldWidget; }
  virtual void dispose() {}

  // Runs `change` and schedules a rebuild for the next frame (several calls
  // before it make one rebuild). Throws std::logic_error when not mounted.
  void setState(const std::function<void()>& change = {});

  bool mounted() const { return element_ != nullptr; }
  // The state's place in the tree. Valid while mounted.
  Element& context() const;
  const Widget& widgetBase() const { return *widget_; }

 private:
  friend class StatefulElement;
  StatefulElement* element_ = nullptr;
  std::shared_ptr<const Widget> widget_;
};

// State with typed access to its widget.
template <typename W>
class StateOf : public State {
 public:
  const W& widget() const { return static_cast<const W&>(widgetBase()); }
};

}  // namespace toolkit
