#pragma once

#include <concepts>
#include <cstddef>
#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>

#include "toolkit/painting/lerp.h"

// One table of members per style struct, so that its lerp and merge name each
// member once instead of repeating one line per member per operation:
//
//   using D = DrawerThemeData;
//   constexpr auto kDrawerMembers =
//       membersOf(member(&D::backgroundColor), member(&D::width, filled), ...);
//   ... return lerpMembers(a, b, t, kDrawerMembers);
//
// A member blends by its type (see lerpValue below) unless the table names
// another blend for it. A table must list every member of its struct exactly
// once, or it does not compile: a member added to a struct and forgotten in the
// table is an error, not a value that silently stops animating.
//
// Pure; any thread.
namespace toolkit {

// Blends by the member's type: numbers as lerpDouble, a type with its own lerp
// (Color, TextStyle, ShapeBorder, std::optional of such, ...) with that lerp.
// Other types add a lerpValue overload in their own namespace; types without a
// meaningful blend name `discrete` in the table instead.
inline double lerpValue(double a, double b, double t) {
  return lerpDouble(a, b, t);
}
inline std::optional<double> lerpValue(const std::optional<double>& a,
                                       const std::optional<double>& b, double t) {
  return lerpDouble(a, b, t);
}
template <class T>
requires requires(const T& v, double t) {
  { T::lerp(v, v, t) } -> std::convertible_to<T>;
}
T lerpValue(const T& a, const T& b, double t) {
  return T::lerp(a, b, t);
}
template <class T>
requires requires(const std::optional<T>& v, double t) {
  { T::lerp(v, v, t) } -> std::convertible_to<std::optional<T>>;
}
std::optional<T> lerpValue(const std::optional<T>& a, const std::optional<T>& b, double t) {
  return T::lerp(a, b, t);
}

// The blend of a member listed without one.
struct ByType {
  template <class M>
  M operator()(const M& a, const M& b, double t) const {
    return lerpValue(a, b, t);
  }
};

// For flags and kinds: `a` before the midpoint, `b` from it on.
struct Discrete {
  template <class M>
  const M& operator()(const M& a, const M& b, double t) const {
    return lerpDiscrete(a, b, t);
  }
};
inline constexpr Discrete discrete;

// For sizes with a natural value when unset: lerpFilled.
struct Filled {
  std::optional<double> operator()(const std::optional<double>& a, const std::optional<double>& b,
                                   double t) const {
    return lerpFilled(a, b, t);
  }
};
inline constexpr Filled filled;

// A member of struct S and how it blends: blend(a, b, t) for its two values.
// The blend is a function object (such as a lambda), not a function pointer, so
// that lerp, which runs for every frame of a theme animation, can inline it.
template <class S, class M, class Blend>
struct Member {
  M S::*pointer;
  Blend blend;
};

template <class S, class M>
constexpr Member<S, M, ByType> member(M S::*pointer) {
  return {pointer, {}};
}
template <class S, class M, class Blend>
constexpr Member<S, M, Blend> member(M S::*pointer, Blend blend) {
  static_assert(!std::is_pointer_v<Blend>, "wrap the function in a function object");
  return {pointer, blend};
}

namespace detail {

// Converts to anything; only ever named in unevaluated code.
struct AnyMember {
  template <class T>
  operator T() const;  // NOLINT: implicit on purpose
};

template <class S, std::size_t... I>
constexpr bool initialisableWith(std::index_sequence<I...>) {
  return requires {
    S{(void(I), AnyMember{})...};
  };
}

template <class A, class B>
constexpr bool samePointer(const A& x, const B& y) {
  if constexpr (std::is_same_v<decltype(x.pointer), decltype(y.pointer)>) {
    return x.pointer == y.pointer;
  } else {
    return false;
  }
}

}  // namespace detail

// The number of members of the aggregate S (one without base classes): the
// most initialisers its braces accept, each converting to its member.
template <class S, std::size_t N = 0>
constexpr std::size_t memberCount() {
  if constexpr (detail::initialisableWith<S>(std::make_index_sequence<N + 1>{})) {
    return memberCount<S, N + 1>();
  } else {
    return N;
  }
}

// The table of S: every member of S once, in any order. Checked when compiled.
template <class S, class... Ms, class... Blends>
consteval auto membersOf(Member<S, Ms, Blends>... members) {
  static_assert(sizeof...(Ms) == memberCount<S>(),
                "the table must list every member of its struct");
  auto listings = [&](const auto& m) { return (int{detail::samePointer(m, members)} + ...); };
  if (((listings(members) != 1) || ...)) throw "a member is listed twice";
  return std::tuple{members...};
}

// Member by member, each with its blend. No short cut at the ends: callers
// whose result at t = 0 or 1 is an end itself say so before calling.
template <class S, class... Members>
S lerpMembers(const S& a, const S& b, double t, const std::tuple<Members...>& table) {
  S result;
  std::apply(
      [&](const auto&... m) {
        ((result.*m.pointer = m.blend(a.*m.pointer, b.*m.pointer, t)), ...);
      },
      table);
  return result;
}

// `base` with every optional member that `over` sets taken from `over`; members
// that are always set (not optional) keep `base`'s value.
template <class S, class... Members>
S mergeMembers(const S& base, const S& over, const std::tuple<Members...>& table) {
  S result = base;
  auto take = [&](const auto& m) {
    if constexpr (requires { (over.*m.pointer).has_value(); }) {
      if (over.*m.pointer) result.*m.pointer = over.*m.pointer;
    }
  };
  std::apply([&](const auto&... m) { (take(m), ...); }, table);
  return result;
}

}  // namespace toolkit
