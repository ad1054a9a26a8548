#include "app/core/zr_mime_info.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "app/core/extensions/file_extension.h"

namespace {

using Entry = ZRMimeInfo::Entry;

constexpr Entry kTable[] = {
#include "app/core/zr_mime_table.inc"
};

// std::string_view orders its characters as unsigned char, i.e. by byte value,
// the order the generator sorts in. Checked here so that a hand-edited table
// cannot break the binary search silently.
constexpr bool isStrictlySorted() {
  return std::ranges::adjacent_find(kTable, [](const Entry& a, const Entry& b) {
           return a.key >= b.key;
         }) == std::ranges::end(kTable);
}
static_assert(isStrictlySorted(), "zr_mime_table.inc must be sorted by key without duplicates");

constexpr std::size_t kLongestKey =
    std::ranges::max(kTable, {}, [](const Entry& entry) { return entry.key.size(); }).key.size();

}  // namespace

QString ZRMimeInfo::getMimeFromFile(const toolkit::File& file) {
  const QString extension = FileExtension::getExtension(file).toLower();
  const auto fallback = [] { return QStringLiteral("text/plain"); };

  // Keys are short ASCII texts: copy the extension into a local buffer and give
  // up on anything longer or holding another character. Never narrow blindly:
  // U+0167 would become "g".
  std::array<char, kLongestKey> ascii{};
  if (static_cast<std::size_t>(extension.size()) > ascii.size()) return fallback();
  std::size_t length = 0;
  for (const QChar c : extension) {
    if (c.unicode() > 0x7F) return fallback();
    ascii[length++] = static_cast<char>(c.unicode());
  }

  const std::string_view mimeType = lookup(std::string_view(ascii.data(), length));
  if (mimeType.empty()) return fallback();
  return QString::fromLatin1(mimeType.data(), static_cast<qsizetype>(mimeType.size()));
}

std::string_view ZRMimeInfo::lookup(std::string_view key) {
  const auto found = std::ranges::lower_bound(kTable, key, {}, &Entry::key);
  if (found == std::ranges::end(kTable) || found->key != key) return {};
  return found->mimeType;
}

std::span<const ZRMimeInfo::Entry> ZRMimeInfo::table() {
  return kTable;
}
