#pragma once

#include <QString>

// The program's icon for the desktop: the app bar's HeaderIcon badge for
// `title` (same colour, glyph and white ring, in the same proportions) as SVG
// markup, square, without margins. Pure; any thread.
namespace ProgramIcon {

QString svg(const QString& title);

}  // namespace ProgramIcon
