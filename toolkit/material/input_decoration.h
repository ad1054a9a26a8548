#pragma once

#include <QString>
#include <optional>

#include "toolkit/material/input_decoration_theme.h"
#include "toolkit/painting/edge_insets.h"
#include "toolkit/painting/text_style.h"

namespace toolkit {

// How an input decorator frames its control: label and borders per state.
// Absent parts fall back to `border`, then to the theme's input decoration,
// then to the toolkit's defaults. Immutable value.
struct InputDecoration {
  std::optional<QString> labelText;
  std::optional<TextStyle> labelStyle;
  // The general border, for every state without one of its own.
  std::optional<InputBorder> border;
  std::optional<InputBorder> enabledBorder;
  std::optional<InputBorder> focusedBorder;
  std::optional<InputBorder> errorBorder;
  std::optional<InputBorder> disabledBorder;
  std::optional<EdgeInsets> contentPadding;
  bool enabled = true;

  friend bool operator==(const InputDecoration&, const InputDecoration&) = default;
};

}  // namespace toolkit
