#pragma once

#include <QString>
#include <array>

// The named themes of the catalogue, in catalogue order (the order in which
// the theme model holds them).
enum class ZRTheme { Default, Tolvere, Oskel, Pellin, Brenmoor, Dravik, Corvane };

// Every value, in catalogue order.
inline constexpr std::array<ZRTheme, 7> kZRThemes = {
    ZRTheme::Default,  ZRTheme::Tolvere, ZRTheme::Oskel,  ZRTheme::Pellin,
    ZRTheme::Brenmoor, ZRTheme::Dravik,  ZRTheme::Corvane};

// "ZRTheme." followed by the value's name, e.g. "ZRTheme.Brenmoor".
QString toString(ZRTheme theme);
