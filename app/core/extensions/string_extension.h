#pragma once

#include <QString>
#include <optional>

// Small operations on texts. Positions count UTF-16 code units. Pure; any
// thread may call them.
namespace StringExtension {

// The characters from `start` up to, not including, `end`; `end` defaults to
// the text's length and is lowered to it when beyond. Throws std::out_of_range
// when `start` is negative or beyond the adjusted end.
QString getRange(const QString& text, qsizetype start, std::optional<qsizetype> end = std::nullopt);

// True when `text` does not begin with `prefix` (case-sensitive).
bool notStartsWith(const QString& text, const QString& prefix);

// The part after the first `separator`, or the whole text when it holds none.
QString afterFirst(const QString& text, const QString& separator);

}  // namespace StringExtension
