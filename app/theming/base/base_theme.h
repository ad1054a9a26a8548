#pragma once

#include <mutex>
#include <optional>
#include <vector>

#include "app/theming/interfaces/i_theme.h"
#include "toolkit/material/theme_data.h"
#include "toolkit/material/theme_extension.h"
#include "toolkit/painting/color.h"

// Optional parts of a BaseTheme; set the ones a theme needs and pass it as the
// last argument of the constructor.
struct BaseThemeOptions {
  // Application-bar background in both modes; absent: the primary colour.
  std::optional<toolkit::Color> appBar;
  // Application-bar text and icons; absent: black or white, whichever reads
  // better over the primary colour.
  std::optional<toolkit::Color> onAppBar;
  // True keeps the toolkit's own button shapes.
  bool withDefaultButtonShapes = false;
  // Records added to both descriptions, then those for one mode only.
  std::vector<toolkit::ThemeExtensionRef> extensions;
  std::vector<toolkit::ThemeExtensionRef> extensionsLight;
  std::vector<toolkit::ThemeExtensionRef> extensionsDark;
};

// Turns four brand colours and a few options into a light and a dark theme
// description, each the toolkit's default description of that brightness with
// a fixed set of parts replaced. The dark description is the light design
// turned grey: every brand colour becomes its monochrome, the background
// black, and text and icons over coloured areas black or white.
//
// The fields are set at construction and never change. The two descriptions
// are computed together on the first call of light() or dark() (light first),
// once, by whichever thread gets there first; computing them after
// construction lets a subclass's override of from() apply to both.
class BaseTheme : public ITheme {
 public:
  BaseTheme(toolkit::Color accent, toolkit::Color primary, toolkit::Color secondary,
            toolkit::Color tertiary, BaseThemeOptions options = {});
  ~BaseTheme() override = default;
  BaseTheme(const BaseTheme&) = delete;
  BaseTheme& operator=(const BaseTheme&) = delete;

  // from(ThemeData::light()) and from(ThemeData::dark()), made once.
  const toolkit::ThemeData& light() const override;
  const toolkit::ThemeData& dark() const override;

  // `base` with the builder's parts replaced; dark mode when the base scheme
  // is dark. An override calls this first and then changes the result.
  virtual toolkit::ThemeData from(const toolkit::ThemeData& base) const;

  // Indicator and floating-button colour.
  const toolkit::Color accent;
  // The main brand colour.
  const toolkit::Color primary;
  const toolkit::Color secondary;
  const toolkit::Color tertiary;
  // Always 0xFFCFD8DC.
  const toolkit::Color highlight;
  const std::optional<toolkit::Color> appBar;
  const std::optional<toolkit::Color> onAppBar;
  const bool withDefaultButtonShapes;
  const std::vector<toolkit::ThemeExtensionRef> extensions;
  const std::vector<toolkit::ThemeExtensionRef> extensionsLight;
  const std::vector<toolkit::ThemeExtensionRef> extensionsDark;

 private:
  // The colours a description is made of, in the brightness being made.
  struct Palette {
    bool dark = false;
    toolkit::Color primary;
    toolkit::Color secondary;
    toolkit::Color tertiary;
    toolkit::Color accent;
    toolkit::Color highlight;
    toolkit::Color background;
  };

  void build() const;
  // The parts from() replaces, each from the palette.
  toolkit::ThemeExtensions extensionsFor(const Palette& palette) const;
  static void applyColors(toolkit::ThemeData& theme, const Palette& palette);
  void applyAppBar(toolkit::ThemeData& theme, const Palette& palette,
                   const toolkit::ThemeData& base) const;
  void applyButtons(toolkit::ThemeData& theme, const Palette& palette,
                    const toolkit::ColorScheme& baseScheme) const;
  static void applySurfaces(toolkit::ThemeData& theme, const Palette& palette);

  mutable std::once_flag built_;
  mutable toolkit::ThemeData light_;
  mutable toolkit::ThemeData dark_;
};

// Read-only properties of every theme description.
namespace ThemeDataExtension {

// True when the description's colour scheme has light brightness.
bool isLight(const toolkit::ThemeData& theme);

}  // namespace ThemeDataExtension
