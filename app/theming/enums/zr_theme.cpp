/*
 * Maps each named theme to its fixed text through a switch.
 */
#include "app/theming/enums/zr_theme.h"

QString toString(ZRTheme theme) {
  switch (theme) {
    case ZRTheme::Default:
      return QStringLiteral("ZRTheme.Default");
    case ZRTheme::Tolvere:
      return QStringLiteral("ZRTheme.Tolvere");
    case ZRTheme::Oskel:
      return QStringLiteral("ZRTheme.Oskel");
    case ZRTheme::Pellin:
      return QStringLiteral("ZRTheme.Pellin");
    case ZRTheme::Brenmoor:
      return QStringLiteral("ZRTheme.Brenmoor");
    case ZRTheme::Dravik:
      return QStringLiteral("ZRTheme.Dravik");
    case ZRTheme::Corvane:
      return QStringLiteral("ZRTheme.Corvane");
  }
  // Reached only by a number cast to the enum that matches no enumerator. Leaving out a default
  // label lets compilers warn about an unhandled one.
  return QStringLiteral("ZRTheme.<invalid>");
}
