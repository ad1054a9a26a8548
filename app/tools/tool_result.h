#pragma once

#include <utility>
#include <variant>

#include "app/tools/tool_failure.h"

// What a tool service's work gives: its result, or the failure that kept it
// from one. A value, so that a caller decides what a failure means where it
// stands; nothing a tool or a file does is thrown.
template <typename T>
class [[nodiscard]] ToolResult {
 public:
  ToolResult(T value) : state_(std::in_place_index<0>, std::move(value)) {}
  ToolResult(ToolFailure failure) : state_(std::in_place_index<1>, std::move(failure)) {}

  bool ok() const { return state_.index() == 0; }
  explicit operator bool() const { return ok(); }

  // The result; only when ok() (otherwise std::bad_variant_access, a misuse).
  const T& value() const& { return std::get<0>(state_); }
  T& value() & { return std::get<0>(state_); }
  // The result moved out, for one that cannot be copied (a std::unique_ptr);
  // only when ok() (otherwise std::bad_variant_access, a misuse).
  T take() && { return std::get<0>(std::move(state_)); }
  // The failure; only when !ok() (otherwise std::bad_variant_access, a misuse).
  const ToolFailure& failure() const { return std::get<1>(state_); }

 private:
  std::variant<T, ToolFailure> state_;
};
