/*
 * Cuts pieces out of texts, with getRange checking the bounds that QString::mid would quietly
 * clip.
 */
#include "app/core/extensions/string_extension.h"

#include <stdexcept>
#include <string>

namespace StringExtension {

QString getRange(const QString& text, qsizetype start, std::optional<qsizetype> end) {
  const qsizetype stop = end ? std::min(*end, text.size()) : text.size();
  // For "abc", 1 to 9 gives "bc" and start 3 gives an empty text, while start 4 or a negative end
  // throws.
  if (start < 0 || start > stop) {
    throw std::out_of_range("getRange: start " + std::to_string(start) + " outside 0.." +
                            std::to_string(stop));
  }
  return text.mid(start, stop - start);
}

bool notStartsWith(const QString& text, const QString& prefix) {
  return !text.startsWith(prefix, Qt::CaseSensitive);
}

QString afterFirst(const QString& text, const QString& separator) {
  const qsizetype at = text.indexOf(separator);
  if (at < 0) return text;
  // A separator at the very end gives an empty text.
  return getRange(text, at + separator.size());
}

}  // namespace StringExtension
