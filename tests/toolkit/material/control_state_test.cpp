/*
 * Checks values that depend on a control's state, and button styles built from them. A property is
 * an ordered list of rules with a fallback; resolving it with a set of states picks one value.
 * Blending two properties has to give, for any set, the blend of what each would have resolved to,
 * even when their rules differ. ButtonStyle::lerp applies this to its state-dependent parts and
 * also has to cope with parts that only one side sets.
 */
#include <gtest/gtest.h>

#include "toolkit/material/button_style.h"
#include "toolkit/material/control_state.h"

namespace {

using toolkit::Color;
using toolkit::ControlState;
using toolkit::ControlStates;
using ColorProperty = toolkit::StateProperty<Color>;

// Four different greys, so the resolved colour tells which rule, or the fallback, answered.
const Color kRest(0xFF101010);
const Color kPressed(0xFF202020);
const Color kDisabled(0xFF303030);
const Color kHoveredPressed(0xFF404040);

TEST(ControlStatePropertyTest, FirstMatchingRuleWinsOtherwiseTheFallback) {
  // The order is part of the meaning. The rule for hovered and pressed together stands before the
  // one for pressed alone, which would otherwise answer first and leave the combined rule without
  // effect.
  const ColorProperty p =
      ColorProperty::resolveWith({{ControlState::disabled, kDisabled},
                                  {ControlState::hovered | ControlState::pressed, kHoveredPressed},
                                  {ControlState::pressed, kPressed}},
                                 kRest);
  EXPECT_EQ(p.resolve({}), kRest);
  EXPECT_EQ(p.resolve(ControlState::pressed), kPressed);
  // A rule asks for its states to be present and tolerates others: focused does not stop the
  // pressed rule.
  EXPECT_EQ(p.resolve(ControlState::pressed | ControlState::focused), kPressed);
  EXPECT_EQ(p.resolve(ControlState::pressed | ControlState::hovered), kHoveredPressed);
  EXPECT_EQ(p.resolve(ControlState::pressed | ControlState::disabled), kDisabled);
  // Hovered alone meets only half of the combined rule, so the fallback answers.
  EXPECT_EQ(p.resolve(ControlState::hovered), kRest);
  EXPECT_EQ(ColorProperty::all(kPressed).resolve(ControlState::disabled | ControlState::error),
            kPressed);
}

// The two sides split the states differently, so no rule of one lines up with a rule of the other.
// With hovered and pressed set, red from a meets green from b; with pressed alone, red meets b's
// black fallback.
TEST(ControlStatePropertyTest, LerpResolvesToTheBlendInEveryStateCombination) {
  const ColorProperty a = ColorProperty::resolveWith(
      {{ControlState::disabled, Color(0x61000000)}, {ControlState::pressed, Color(0xFFFF0000)}},
      Color(0xFF0000FF));
  const ColorProperty b = ColorProperty::resolveWith(
      {{ControlState::hovered | ControlState::pressed, Color(0xFF00FF00)},
       {ControlState::focused, Color(0xFFFFFFFF)}},
      Color(0xFF000000));
  for (double t : {0.0, 0.3, 0.5, 1.0}) {
    const auto blended = toolkit::lerpStateColor(a, b, t);
    ASSERT_TRUE(blended);
    // Runs through every value of the eight-bit state set, including the empty one.
    for (int bits = 0; bits < 256; ++bits) {
      const auto states = ControlStates::fromBits(static_cast<std::uint8_t>(bits));
      EXPECT_EQ(blended->resolve(states), Color::lerp(a.resolve(states), b.resolve(states), t))
          << "t " << t << " states " << bits;
    }
  }
}

TEST(ControlStatePropertyTest, LerpAgainstNothingFadesThePresentSide) {
  const ColorProperty b =
      ColorProperty::resolveWith({{ControlState::pressed, Color(0xFFFF0000)}}, Color(0xFF00FF00));
  EXPECT_EQ(toolkit::lerpStateColor(std::nullopt, std::nullopt, 0.5), std::nullopt);
  const auto fading = toolkit::lerpStateColor(std::nullopt, b, 0.25);
  ASSERT_TRUE(fading);
  // The missing side counts as the same colour with zero alpha: 255 * 0.25 = 63.75 rounds to 0x40,
  // while red stays at full strength instead of darkening towards black.
  EXPECT_EQ(fading->resolve(ControlState::pressed).toARGB32(), 0x40FF0000u);
  EXPECT_EQ(fading->resolve({}).toARGB32(), 0x4000FF00u);
  EXPECT_EQ(toolkit::lerpStateColor(std::nullopt, b, 1), b);
}

// The two styles leave different parts unset: a has no foreground, side or icon size, and b has no
// elevation. That covers a part appearing as well as one disappearing.
TEST(ControlStateButtonStyleTest, LerpBlendsEveryPartAndKeepsTheEnds) {
  toolkit::ButtonStyle a;
  a.backgroundColor = ColorProperty::all(Color(0xFF000000));
  a.padding = toolkit::EdgeInsets::all(8);
  a.shape = toolkit::ShapeBorder::roundedRectangle(toolkit::BorderRadius::circular(4));
  a.elevation = toolkit::StateProperty<double>::resolveWith({{ControlState::pressed, 6}}, 2);
  toolkit::ButtonStyle b;
  b.backgroundColor = ColorProperty::all(Color(0xFFFFFFFF));
  b.foregroundColor = ColorProperty::all(Color(0xFFFF0000));
  b.padding = toolkit::EdgeInsets::zero();
  b.shape = toolkit::ShapeBorder::roundedRectangle(toolkit::BorderRadius::circular(8));
  b.side = toolkit::BorderSide{Color(0xFF00FF00), 2, toolkit::BorderStyle::solid, -1};
  b.iconSize = 20;

  // Unset parts have to be unset again at the ends. A zero-width side in place of none at 0 would
  // make the styles unequal.
  EXPECT_EQ(toolkit::ButtonStyle::lerp(a, b, 0), a);
  EXPECT_EQ(toolkit::ButtonStyle::lerp(a, b, 1), b);
  const toolkit::ButtonStyle mid = toolkit::ButtonStyle::lerp(a, b, 0.5);
  EXPECT_EQ(mid.backgroundColor->resolve({}).toARGB32(), 0xFF808080u);
  // Foreground exists only in b and fades in: half of 255 rounds to 128.
  EXPECT_EQ(mid.foregroundColor->resolve({}).alpha8(), 128);
  EXPECT_EQ(mid.padding, toolkit::EdgeInsets::all(4));
  EXPECT_EQ(mid.shape->borderRadius, toolkit::BorderRadius::circular(6));
  // The missing elevation of b counts as 0 in each state: 6 becomes 3 when pressed, and the
  // fallback 2 becomes 1.
  EXPECT_DOUBLE_EQ(mid.elevation->resolve(ControlState::pressed), 3.0);
  EXPECT_DOUBLE_EQ(mid.elevation->resolve({}), 1.0);
  // `a` has no side: the line grows from nothing.
  EXPECT_DOUBLE_EQ(mid.side->width, 1.0);
  EXPECT_EQ(mid.iconSize, 10.0);
}

}  // namespace
