#pragma once

#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// Helpers shared by the fuzz targets: turning the fuzzer's bytes into text,
// and failing a property loudly enough for the fuzzer to keep the input.
namespace fuzz {

// The bytes as text. An even first byte: the rest is UTF-8 (easy to write by
// hand in a seed file). An odd one: the rest is UTF-16 units, little-endian,
// taken as they are, so halves of characters (lone surrogates) come through.
inline QString textOf(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return {};
  if (data[0] % 2 == 0)
    return QString::fromUtf8(reinterpret_cast<const char*>(data + 1),
                             static_cast<qsizetype>(size - 1));
  QString text;
  for (std::size_t i = 1; i + 1 < size; i += 2)
    text += QChar(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
  return text;
}

// The UTF-16 units of `text` as hexadecimal numbers, for a failure's report.
inline QByteArray unitsOf(const QString& text) {
  QByteArray units;
  for (const QChar c : text) units += QByteArray::number(c.unicode(), 16) + ' ';
  return units;
}

// Ends the process with `what` and the input when a property does not hold;
// the fuzzer and the replay driver both report it as a failure.
inline void check(bool holds, const char* what, const QString& input) {
  if (holds) return;
  std::fprintf(stderr, "property broken: %s\ninput units: %s\n", what, unitsOf(input).constData());
  std::abort();
}

}  // namespace fuzz
