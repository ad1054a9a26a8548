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
// The same on standard error.
void writeErrorLine(const QString& line);

// A status line at the bottom of a terminal (a progress line, say), on
// standard error, redrawn in place. writeLine takes it away before its line
// and draws it again after, so the two never run into each other on one
// terminal. Nothing is drawn when standard error is not a terminal. Any
// thread.
bool statusLineShown();  // whether standard error is a terminal
void setStatusLine(const QString& text);
// Takes the line away for good, leaving the cursor at the start of a line.
void clearStatusLine();

// `text` wrapped in the given colour code and the reset code.
QString colored(const char* code, const QString& text);

}  // namespace toolkit
