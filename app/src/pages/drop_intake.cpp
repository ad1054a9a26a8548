#include "app/src/pages/drop_intake.h"

#include <QRegularExpression>
#include <QSysInfo>
#include <vector>

#include "app/src/batch/photo_collector.h"

namespace DropIntake {
namespace {

int hexValue(QChar c) {
  const char16_t u = c.unicode();
  if (u >= u'0' && u <= u'9') return u - u'0';
  if (u >= u'a' && u <= u'f') return u - u'a' + 10;
  if (u >= u'A' && u <= u'F') return u - u'A' + 10;
  return -1;
}

bool isEscapeAt(const QString& text, qsizetype i) {
  return text[i] == u'%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 &&
         hexValue(text[i + 2]) >= 0;
}

bool isContinuation(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

// The length of the well-formed UTF-8 sequence starting at `at`, or 0.
std::size_t sequenceLength(const std::vector<unsigned char>& bytes, std::size_t at) {
  const unsigned char lead = bytes[at];
  std::size_t length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // no overlong forms
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
  } else {
    return 0;
  }
  if (at + length > bytes.size()) return 0;
  if (bytes[at + 1] < low || bytes[at + 1] > high) return 0;
  for (std::size_t k = 2; k < length; ++k) {
    if (!isContinuation(bytes[at + k])) return 0;
  }
  return length;
}

// The character of the well-formed sequence of `length` bytes at `at`.
// Decoded here rather than by a UTF-8 converter, which would take a leading
// U+FEFF for a byte-order mark and drop it: every escape names a character.
char32_t codePointAt(const std::vector<unsigned char>& bytes, std::size_t at, std::size_t length) {
  static constexpr unsigned char kLeadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
  char32_t codePoint = bytes[at] & kLeadBits[length];
  for (std::size_t k = 1; k < length; ++k) codePoint = (codePoint << 6) | (bytes[at + k] & 0x3F);
  return codePoint;
}

void appendCodePoint(QString& out, char32_t codePoint) {
  if (QChar::requiresSurrogates(codePoint)) {
    out += QChar(QChar::highSurrogate(codePoint));
    out += QChar(QChar::lowSurrogate(codePoint));
  } else {
    out += QChar(static_cast<char16_t>(codePoint));
  }
}

}  // namespace

QString decodeLeniently(const QString& text) {
  if (!text.contains(u'%')) return text;
  QString out;
  out.reserve(text.size());
  std::vector<unsigned char> bytes;
  qsizetype i = 0;
  while (i < text.size()) {
    if (!isEscapeAt(text, i)) {
      out += text[i++];
      continue;
    }
    // A run of escapes: decoded together, since one character may span several.
    const qsizetype runStart = i;
    bytes.clear();
    while (i < text.size() && isEscapeAt(text, i)) {
      bytes.push_back(
          static_cast<unsigned char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2])));
      i += 3;
    }
    std::size_t at = 0;
    while (at < bytes.size()) {
      const std::size_t length = sequenceLength(bytes, at);
      if (length == 0) {
        out += QStringView(text).mid(runStart + static_cast<qsizetype>(at) * 3, 3);  // as written
        ++at;
        continue;
      }
      appendCodePoint(out, codePointAt(bytes, at, length));
      at += length;
    }
  }
  return out;
}

std::optional<QString> cleanPath(const QString& dropped) {
  const QString path = decodeLeniently(dropped);
  static const QRegularExpression kAddress(QStringLiteral("^(?:[A-Za-z][A-Za-z0-9+.-]*://|data:)"));
  if (path.startsWith(QStringLiteral("file:"), Qt::CaseInsensitive)) {
    const QString rest = path.mid(5);
    if (!rest.startsWith(QStringLiteral("//"))) return rest;  // "file:/a/b.jpg"
    const qsizetype slash = rest.indexOf(QLatin1Char('/'), 2);
    const QString host = rest.mid(2, slash < 0 ? -1 : slash - 2);
    const bool here = host.isEmpty() ||
                      host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0 ||
                      host.compare(QSysInfo::machineHostName(), Qt::CaseInsensitive) == 0;
    if (!here) return std::nullopt;
    return slash < 0 ? QStringLiteral("/") : rest.mid(slash);
  }
  if (kAddress.match(path).hasMatch()) return std::nullopt;
  return path;
}

CleanedDrop cleanPaths(const QStringList& dropped) {
  CleanedDrop drop;
  drop.paths.reserve(dropped.size());
  for (const QString& item : dropped) {
    if (const std::optional<QString> path = cleanPath(item)) {
      drop.paths << *path;
    } else {
      drop.notHere << LeftOut{.path = item, .why = LeftOut::Why::notOnThisComputer};
    }
  }
  return drop;
}

QList<toolkit::File> acceptedPhotos(const QStringList& dropped) {
  return sortByName(cleanPaths(dropped).paths).photos;
}

}  // namespace DropIntake
