#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "toolkit/painting/style_members.h"

namespace toolkit {

// The interactive states a control can be in; several at once.
enum class ControlState : std::uint8_t {
  hovered = 1 << 0,
  focused = 1 << 1,
  pressed = 1 << 2,
  dragged = 1 << 3,
  selected = 1 << 4,
  scrolledUnder = 1 << 5,
  disabled = 1 << 6,
  error = 1 << 7,
};

// A set of ControlState values.
class ControlStates {
 public:
  constexpr ControlStates() = default;
  constexpr ControlStates(ControlState state)
      : bits_(static_cast<std::uint8_t>(state)) {}  // NOLINT: a set of one

  constexpr bool contains(ControlStates other) const {
    return (bits_ & other.bits_) == other.bits_;
  }
  constexpr bool empty() const { return bits_ == 0; }
  constexpr std::uint8_t bits() const { return bits_; }
  static constexpr ControlStates fromBits(std::uint8_t bits) {
    ControlStates states;
    states.bits_ = bits;
    return states;
  }

  friend constexpr ControlStates operator|(ControlStates a, ControlStates b) {
    return fromBits(a.bits_ | b.bits_);
  }
  friend constexpr bool operator==(ControlStates, ControlStates) = default;

 private:
  std::uint8_t bits_ = 0;
};

constexpr ControlStates operator|(ControlState a, ControlState b) {
  return ControlStates(a) | ControlStates(b);
}

// A style value that depends on the control's state, for example a button
// colour that changes while pressed. A fixed list of rules, so that two values
// can be compared and blended (a callback could be neither). Immutable value.
template <class T>
class StateProperty {
 public:
  struct Rule {
    ControlStates when;
    T value;
    friend bool operator==(const Rule&, const Rule&) = default;
  };

  // `value` in every state.
  static StateProperty all(T value) { return StateProperty({}, std::move(value)); }

  // The first rule whose states are all present wins; `otherwise` when none does.
  static StateProperty resolveWith(std::vector<Rule> rules, T otherwise) {
    return StateProperty(std::move(rules), std::move(otherwise));
  }

  const T& resolve(ControlStates states) const {
    for (const Rule& rule : rules_) {
      if (states.contains(rule.when)) return rule.value;
    }
    return otherwise_;
  }

  // A property that resolves, in every state, to `blend` of what `a` and `b`
  // resolve to there (an absent side resolves to nothing). Both absent give
  // absent; t = 0 gives `a` and t = 1 gives `b` unchanged.
  static std::optional<StateProperty> lerp(
      const std::optional<StateProperty>& a, const std::optional<StateProperty>& b, double t,
      const std::function<T(const std::optional<T>&, const std::optional<T>&, double)>& blend) {
    if (!a && !b) return std::nullopt;
    if (t == 0 && a) return a;
    if (t == 1 && b) return b;
    // Only the states that some rule names can change the outcome; one rule
    // per combination of them, most specific first, reproduces every state.
    std::uint8_t relevant = 0;
    for (const auto* side : {&a, &b}) {
      if (*side) {
        for (const Rule& rule : (*side)->rules_) relevant |= rule.when.bits();
      }
    }
    std::vector<std::uint8_t> subsets;
    for (unsigned s = relevant;; s = (s - 1) & relevant) {
      subsets.push_back(static_cast<std::uint8_t>(s));
      if (s == 0) break;
    }
    std::stable_sort(subsets.begin(), subsets.end(), [](std::uint8_t x, std::uint8_t y) {
      return std::popcount(x) > std::popcount(y);
    });
    auto at = [](const std::optional<StateProperty>& side,
                 ControlStates states) -> std::optional<T> {
      if (!side) return std::nullopt;
      return side->resolve(states);
    };
    std::vector<Rule> rules;
    for (std::uint8_t subset : subsets) {
      if (subset == 0) break;
      const ControlStates states = ControlStates::fromBits(subset);
      rules.push_back({states, blend(at(a, states), at(b, states), t)});
    }
    return StateProperty(std::move(rules), blend(at(a, {}), at(b, {}), t));
  }

  friend bool operator==(const StateProperty&, const StateProperty&) = default;

 private:
  StateProperty(std::vector<Rule> rules, T otherwise)
      : rules_(std::move(rules)), otherwise_(std::move(otherwise)) {}

  std::vector<Rule> rules_;
  T otherwise_;
};

// StateProperty::lerp with lerpValue of T as the blend in each state: how style
// tables (style_members.h) blend state-dependent members.
template <class T>
std::optional<StateProperty<T>> lerpValue(const std::optional<StateProperty<T>>& a,
                                          const std::optional<StateProperty<T>>& b, double t) {
  return StateProperty<T>::lerp(
      a, b, t, [](const std::optional<T>& x, const std::optional<T>& y, double at) {
        return lerpValue(x, y, at).value_or(T());
      });
}

}  // namespace toolkit
