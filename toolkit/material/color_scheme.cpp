/*
 * Holds the baseline light and dark colour schemes and blends any two schemes. One table of member
 * pointers lists every colour role; lerp walks it and roles() hands it to callers, so both cover
 * the same set. Each baseline first takes the roles common to both brightnesses and then sets the
 * rest itself.
 */
#include "toolkit/material/color_scheme.h"

#include <iterator>
#include <ostream>

#include "toolkit/painting/lerp.h"
#include "toolkit/painting/style_members.h"

namespace toolkit {
namespace {

using CS = ColorScheme;

// Callers of roles() see the colours in this order. A new colour member must be added here, or the
// assertion below stops the build.
constexpr Color ColorScheme::*kRoles[] = {
    &CS::primary,
    &CS::onPrimary,
    &CS::primaryContainer,
    &CS::onPrimaryContainer,
    &CS::primaryFixed,
    &CS::primaryFixedDim,
    &CS::onPrimaryFixed,
    &CS::onPrimaryFixedVariant,
    &CS::secondary,
    &CS::onSecondary,
    &CS::secondaryContainer,
    &CS::onSecondaryContainer,
    &CS::secondaryFixed,
    &CS::secondaryFixedDim,
    &CS::onSecondaryFixed,
    &CS::onSecondaryFixedVariant,
    &CS::tertiary,
    &CS::onTertiary,
    &CS::tertiaryContainer,
    &CS::onTertiaryContainer,
    &CS::tertiaryFixed,
    &CS::tertiaryFixedDim,
    &CS::onTertiaryFixed,
    &CS::onTertiaryFixedVariant,
    &CS::error,
    &CS::onError,
    &CS::errorContainer,
    &CS::onErrorContainer,
    &CS::surface,
    &CS::onSurface,
    &CS::surfaceDim,
    &CS::surfaceBright,
    &CS::surfaceContainerLowest,
    &CS::surfaceContainerLow,
    &CS::surfaceContainer,
    &CS::surfaceContainerHigh,
    &CS::surfaceContainerHighest,
    &CS::onSurfaceVariant,
    &CS::outline,
    &CS::outlineVariant,
    &CS::shadow,
    &CS::scrim,
    &CS::inverseSurface,
    &CS::onInverseSurface,
    &CS::inversePrimary,
    &CS::surfaceTint,
};
// Every member but the brightness is a role.
static_assert(std::size(kRoles) == memberCount<ColorScheme>() - 1, "a colour role is missing");

// Roles that both baseline brightnesses share: the fixed accents, shadow and scrim.
void setSharedBaselineRoles(ColorScheme& s) {
  // The fixed accents do not change with brightness, yet they reuse baseline tones: primaryFixed
  // is the light primaryContainer, primaryFixedDim the dark primary, onPrimaryFixed the light
  // onPrimaryContainer and onPrimaryFixedVariant the dark primaryContainer. The secondary and
  // tertiary groups follow the same pattern, so a change to one of those tones usually has to be
  // made here as well.
  s.primaryFixed = Color(0xFFEADDFF);
  s.primaryFixedDim = Color(0xFFD0BCFF);
  s.onPrimaryFixed = Color(0xFF21005D);
  s.onPrimaryFixedVariant = Color(0xFF4F378B);
  s.secondaryFixed = Color(0xFFE8DEF8);
  s.secondaryFixedDim = Color(0xFFCCC2DC);
  s.onSecondaryFixed = Color(0xFF1D192B);
  s.onSecondaryFixedVariant = Color(0xFF4A4458);
  s.tertiaryFixed = Color(0xFFFFD8E4);
  s.tertiaryFixedDim = Color(0xFFEFB8C8);
  s.onTertiaryFixed = Color(0xFF31111D);
  s.onTertiaryFixedVariant = Color(0xFF633B48);
  s.shadow = Color(0xFF000000);
  s.scrim = Color(0xFF000000);
}

}  // namespace

std::span<Color ColorScheme::*const> ColorScheme::roles() {
  // The span points at a constant array with static storage, so it stays valid for the whole run
  // and callers need not copy it.
  return kRoles;
}

ColorScheme ColorScheme::light() {
  ColorScheme s;
  s.brightness = Brightness::light;
  // Fills 14 of the 46 roles; the 32 assignments below supply the others, and none of them
  // overwrites a shared one.
  setSharedBaselineRoles(s);
  s.primary = Color(0xFF6750A4);
  s.onPrimary = Color(0xFFFFFFFF);
  s.primaryContainer = Color(0xFFEADDFF);
  s.onPrimaryContainer = Color(0xFF21005D);
  s.secondary = Color(0xFF625B71);
  s.onSecondary = Color(0xFFFFFFFF);
  s.secondaryContainer = Color(0xFFE8DEF8);
  s.onSecondaryContainer = Color(0xFF1D192B);
  s.tertiary = Color(0xFF7D5260);
  s.onTertiary = Color(0xFFFFFFFF);
  s.tertiaryContainer = Color(0xFFFFD8E4);
  s.onTertiaryContainer = Color(0xFF31111D);
  s.error = Color(0xFFB3261E);
  s.onError = Color(0xFFFFFFFF);
  s.errorContainer = Color(0xFFF9DEDC);
  s.onErrorContainer = Color(0xFF410E0B);
  // On light, surface equals surfaceBright, and the containers darken step by step from white at
  // Lowest to 0xFFE6E0E9 at Highest.
  s.surface = Color(0xFFFEF7FF);
  s.onSurface = Color(0xFF1D1B20);
  s.surfaceDim = Color(0xFFDED8E1);
  s.surfaceBright = Color(0xFFFEF7FF);
  s.surfaceContainerLowest = Color(0xFFFFFFFF);
  s.surfaceContainerLow = Color(0xFFF7F2FA);
  s.surfaceContainer = Color(0xFFF3EDF7);
  s.surfaceContainerHigh = Color(0xFFECE6F0);
  s.surfaceContainerHighest = Color(0xFFE6E0E9);
  s.onSurfaceVariant = Color(0xFF49454F);
  s.outline = Color(0xFF79747E);
  s.outlineVariant = Color(0xFFCAC4D0);
  s.inverseSurface = Color(0xFF322F35);
  s.onInverseSurface = Color(0xFFF5EFF7);
  // The primary of the dark scheme, for use on the dark inverseSurface; dark() likewise takes the
  // light primary.
  s.inversePrimary = Color(0xFFD0BCFF);
  // Repeats primary, as dark() does with its own; the two must be changed together.
  s.surfaceTint = Color(0xFF6750A4);
  return s;
}

ColorScheme ColorScheme::dark() {
  ColorScheme s;
  s.brightness = Brightness::dark;
  // The same split as in light(): 14 shared roles here, 32 below.
  setSharedBaselineRoles(s);
  s.primary = Color(0xFFD0BCFF);
  s.onPrimary = Color(0xFF381E72);
  // Container pairs turn round between the schemes: the light primaryContainer 0xFFEADDFF is the
  // text colour on this dark one.
  s.primaryContainer = Color(0xFF4F378B);
  s.onPrimaryContainer = Color(0xFFEADDFF);
  s.secondary = Color(0xFFCCC2DC);
  s.onSecondary = Color(0xFF332D41);
  s.secondaryContainer = Color(0xFF4A4458);
  s.onSecondaryContainer = Color(0xFFE8DEF8);
  s.tertiary = Color(0xFFEFB8C8);
  s.onTertiary = Color(0xFF492532);
  s.tertiaryContainer = Color(0xFF633B48);
  s.onTertiaryContainer = Color(0xFFFFD8E4);
  s.error = Color(0xFFF2B8B5);
  s.onError = Color(0xFF601410);
  s.errorContainer = Color(0xFF8C1D18);
  s.onErrorContainer = Color(0xFFF9DEDC);
  // On dark, surface equals surfaceDim instead, and the containers grow lighter from Lowest to
  // Highest, so a higher container stands out more from the surface in both schemes.
  s.surface = Color(0xFF141218);
  s.onSurface = Color(0xFFE6E0E9);
  s.surfaceDim = Color(0xFF141218);
  s.surfaceBright = Color(0xFF3B383E);
  s.surfaceContainerLowest = Color(0xFF0F0D13);
  s.surfaceContainerLow = Color(0xFF1D1B20);
  s.surfaceContainer = Color(0xFF211F26);
  s.surfaceContainerHigh = Color(0xFF2B2930);
  s.surfaceContainerHighest = Color(0xFF36343B);
  s.onSurfaceVariant = Color(0xFFCAC4D0);
  s.outline = Color(0xFF938F99);
  s.outlineVariant = Color(0xFF49454F);
  s.inverseSurface = Color(0xFFE6E0E9);
  s.onInverseSurface = Color(0xFF322F35);
  s.inversePrimary = Color(0xFF6750A4);
  s.surfaceTint = Color(0xFFD0BCFF);
  return s;
}

ColorScheme ColorScheme::lerp(const ColorScheme& a, const ColorScheme& b, double t) {
  ColorScheme result;
  // An enum has no value in between, so the brightness is taken from one end while the colours
  // blend; midway, a scheme can carry colours that belong to neither brightness.
  result.brightness = lerpDiscrete(a.brightness, b.brightness, t);
  // Blends through the table, so each role is covered without being named here.
  for (Color ColorScheme::*role : kRoles) result.*role = Color::lerp(a.*role, b.*role, t);
  return result;
}

std::ostream& operator<<(std::ostream& os, const ColorScheme& scheme) {
  // Prints only the brightness and two colours, so unequal schemes can print the same text.
  return os << "ColorScheme(" << (scheme.brightness == Brightness::light ? "light" : "dark")
            << ", primary: " << scheme.primary << ", surface: " << scheme.surface << ')';
}

}  // namespace toolkit
