#pragma once

#include <QString>

namespace toolkit {

// ANSI select-graphic-rendition codes for writeColouredLine.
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

// writeLine with `line` between the colour code `code` and the reset code,
// when standard output takes colours (see coloursOnStandardOutput); plain
// otherwise, so a file or a pipe never gets escape codes.
void writeColouredLine(const char* code, const QString& line);

// Whether standard output takes colour codes: it is a terminal (looked at on
// every call, so a redirection made later counts), TERM is not "dumb", and
// NO_COLOR is unset or empty. Any thread.
bool coloursOnStandardOutput();

// A status line at the bottom of a terminal (a progress line, say), on
// standard error, redrawn in place. It never takes more than one row: it is
// cut to one column less than the terminal's width, ending in "…", and the
// width is read again at every redraw, so after a resize the next redraw
// fits the new width. writeLine takes it away before its line and draws it
// again after, so the two never run into each other on one terminal. While
// shown, the cursor waits at the line's start, where erasing to the end of
// the screen also takes away the rows a terminal made of it by rewrapping on
// a narrowing. Nothing is drawn when standard error is not a terminal or
// TERM is "dumb". Any thread.
bool statusLineShown();  // whether standard error is such a terminal
void setStatusLine(const QString& text);
// Takes the line away for good, leaving the cursor at the start of a line.
void clearStatusLine();

// `text` cut to at most `columns` terminal columns: when longer, its start
// and "…" (one column). Characters count as wide as the terminal shows them
// (wcwidth, in the current locale); those it cannot tell count as one. Pure.
QString fitToColumns(const QString& text, int columns);

}  // namespace toolkit
