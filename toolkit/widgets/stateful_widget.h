#pragma once

#include <functional>

#include "toolkit/foundation/lifetime.h"
#include "toolkit/foundation/pending.h"
#include "toolkit/foundation/task.h"
#include "toolkit/foundation/while_alive.h"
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
// after the whole subtree below is gone). A hook that throws is called again
// before the next build, since the state never got past it.
//
// Work that resumes later (a task awaiting a worker, a timer) must not hold
// `this` across the wait without a check: the state is freed with its
// element. Await through whileMounted(), or keep lifetime() and ask it.
// Main thread only: setState checks its thread in every build.
class State {
 public:
  virtual ~State() = default;

  virtual void initState() {}
  virtual void didChangeDependencies() {}
  virtual std::shared_ptr<const Widget> build(Element& context) = 0;
  virtual void didUpdateWidget(const Widget& oldWidget) { (void)oldWidget; }
  virtual void dispose() {}

  // Runs `change` and schedules a rebuild for the next frame (several calls
  // before it make one rebuild; a call from the state's own build changes the
  // fields but schedules nothing more). Throws std::logic_error when not mounted.
  void setState(const std::function<void()>& change = {});

  bool mounted() const { return element_ != nullptr; }
  // Alive from creation until the state is disposed; stays readable after
  // the state is freed.
  Lifetime lifetime() const { return lifetime_.lifetime(); }

  // Awaits `pending` and goes on only while this state is mounted; once it
  // is gone the awaiting task ends with TaskCancelled, unreported (see
  // whileAlive). The work behind `pending` still runs to its end.
  template <typename T>
  requires PendingValue<T> Task<T> whileMounted(Pending<T> pending)
  const { return whileAlive(lifetime(), std::move(pending)); }
  // The state's place in the tree. Valid while mounted.
  Element& context() const;
  const Widget& widgetBase() const { return *widget_; }

 private:
  friend class StatefulElement;
  StatefulElement* element_ = nullptr;
  std::shared_ptr<const Widget> widget_;
  LifetimeOwner lifetime_;
};

// State with typed access to its widget.
template <typename W>
class StateOf : public State {
 public:
  const W& widget() const { return static_cast<const W&>(widgetBase()); }
};

}  // namespace toolkit
