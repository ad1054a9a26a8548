// The drop intake's decoding of dropped paths. Properties: nothing written is
// ever lost (an escaped "%" gives the text back exactly; any text escaped
// character by character decodes to itself, U+FEFF included), and text
// without an escape passes unchanged. The photos of a drop come from the
// names alone, never from the disk.
#include <QStringList>

#include "app/src/pages/drop_intake.h"
#include "fuzz/fuzz_input.h"

namespace {

// Every whole character as the escapes of its UTF-8 bytes; a lone surrogate,
// which has no UTF-8 form, as it is (it is no "%", so it is kept).
QString escapedWhole(const QString& text) {
  QString escaped;
  for (qsizetype i = 0; i < text.size(); ++i) {
    qsizetype length = 1;
    if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
      length = 2;
    if (text[i].isSurrogate() && length == 1) {
      escaped += text[i];
      continue;
    }
    for (const char byte : text.mid(i, length).toUtf8())
      escaped +=
          QStringLiteral("%%1").arg(static_cast<unsigned char>(byte), 2, 16, QLatin1Char('0'));
    i += length - 1;
  }
  return escaped;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QString text = fuzz::textOf(data, size);
  const QString decoded = DropIntake::decodeLeniently(text);
  fuzz::check(decoded.size() <= text.size(), "decoding made the text longer", text);
  if (!text.contains(QLatin1Char('%')))
    fuzz::check(decoded == text, "text without an escape changed", text);

  QString percentEscaped = text;
  percentEscaped.replace(QLatin1Char('%'), QStringLiteral("%25"));
  fuzz::check(DropIntake::decodeLeniently(percentEscaped) == text,
              "text with every \"%\" escaped did not decode back to itself", text);

  fuzz::check(DropIntake::decodeLeniently(escapedWhole(text)) == text,
              "text escaped character by character did not decode back to itself", text);

  // Never fails, whatever it is given, and takes nothing it was not given:
  // at most the two paths, each once. Names alone decide, so fuzzed text never
  // reaches the disk ("/" is not a folder walked here).
  const qsizetype accepted = DropIntake::acceptedPhotos(QStringList{text, decoded}).size();
  fuzz::check(accepted <= 2, "the drop gave more photos than paths", text);
  return 0;
}
