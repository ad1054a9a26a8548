#pragma once

#include <QString>

// The two icon fonts that ZRIcon draws glyphs from: the Material Icons outlined
// font (from the material-icons package) and our own "RERididizoroZavor" (built
// by scripts/build_icon_font.py). Both files are delivered beside the App
// library and registered with Qt's font database on first use.
class ZRIconFonts {
 public:
  // The family names, as the font files declare them.
  static QString materialIconsOutlinedFamily() { return QStringLiteral("Material Icons Outlined"); }
  static QString rerididizoroZavorFamily() { return QStringLiteral("RERididizoroZavor"); }

  // The file names, in fontDirectory().
  static QString materialIconsOutlinedFile() {
    return QStringLiteral("material-icons-outlined.woff2");
  }
  static QString rerididizoroZavorFile() { return QStringLiteral("RERididizoroZavor.ttf"); }

  // Registers both fonts the first time it is called; later calls do nothing.
  // A font that cannot be registered is reported in one line on standard error,
  // and the program goes on: icons of that font stay empty. Needs the
  // application object; main thread only.
  static void ensureLoaded();
  // The same for the font of one family only, so a screen pays only for the
  // fonts it draws with (the outlined font takes milliseconds to unpack).
  // An unknown family is left alone.
  static void ensureLoaded(const QString& family);

  // Whether ensureLoaded() registered `family` (false before it ran).
  static bool isLoaded(const QString& family);

  // The folder holding the App library file, where the font files are
  // delivered; empty when the library's location cannot be told.
  static QString fontDirectory();

  // Registers the font file at `path` and checks that it declares `family`.
  // On failure writes one line on standard error, registers nothing and returns
  // false. Main thread only.
  static bool loadFont(const QString& path, const QString& family);
};
