#pragma once

#include <QString>
#include <iosfwd>
#include <vector>

// One piece of a message split for display: plain text, or a link that shows
// `text` and opens `url`.
struct LinkPiece {
  enum class Kind { plain, web, email };

  Kind kind = Kind::plain;
  QString text;
  // Empty for plain text.
  QString url;

  friend bool operator==(const LinkPiece&, const LinkPiece&) = default;
};

// Splits `message` into plain and link pieces, in reading order, in two passes.
//
// White space is Unicode's White_Space (U+0085 and the no-break spaces
// included, U+FEFF not). A lone surrogate (half a character) is kept in the
// pieces as it is and taken for a character that is not white space.
//
// Web addresses first: runs that begin with "http://", "https://" or "www." (any
// letter case), then a character that is not white space nor one of "/$.?#",
// then any one character, then any non-white-space. A final "." is left out of
// the link and follows it as plain text. A run without "http://" or "https://"
// gets "http://" in front, in what is shown and in what opens.
//
// Then e-mail addresses, searched only in the plain pieces the first pass left:
// an optional "mailto:", a local part of letters, digits and "._%+-", "@", a
// domain of letters, digits, "." and "-", then "." and two or more letters.
// The first lower-case "mailto:" is dropped from what is shown; the link opens
// "mailto:" and the address.
//
// An empty message gives no pieces. Pure function; any thread.
std::vector<LinkPiece> detectLinks(const QString& message);

std::ostream& operator<<(std::ostream& os, const LinkPiece& piece);
