#pragma once

#include <QString>

namespace toolkit {

// ANSI select-graphic-rendition codes, written whether or not the output is a
// terminal.
namespace ansi {
inline constexpr char kYellow[] = "\x1b[33m";
inline constexpr char kReset[] = "\x1b[0m";
}  // namespace ansi

// Standard output, one whole line at a time. Each call writes the UTF-8 bytes
// of `line` and a line end with a single write and flushes, so lines written
// by several threads at once never cut into each other. Any thread may call it.
void writeLine(const QString& line);

// `text` wrapped in the given colour code and the reset code.
QString colored(const char* code, const QString& text);

}  // namespace toolkit
