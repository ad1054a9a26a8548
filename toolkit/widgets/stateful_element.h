#pragma once

#include "toolkit/widgets/component_element.h"
#include "toolkit/widgets/stateful_widget.h"

namespace toolkit {

// Keeps a State for its widget. The state's hooks run as part of the build
// they lead up to, so a hook that throws is handled like a failed build.
class StatefulElement final : public ComponentElement {
 public:
  explicit StatefulElement(WidgetRef widget);
  ~StatefulElement() override;

  State& state() const { return *state_; }

  void mount(Element* parent) override;
  void update(WidgetRef newWidget) override;
  void didChangeDependencies() override;

 protected:
  WidgetRef build() override;
  void unmount() override;
  State* stateOrNull() override { return state_.get(); }

 private:
  std::unique_ptr<State> state_;
  bool initPending_ = true;
  bool dependenciesChanged_ = false;
  WidgetRef replacedWidget_;
};

}  // namespace toolkit
