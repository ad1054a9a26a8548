// Link detection in a message. Properties: the pieces give the message back
// (a link shows its address as written, with "http://" put in front of a
// "www." one and a lower-case "mailto:" left out), no piece is empty, a link
// opens what it shows and holds no white space but where its rule allows.
#include "app/widgets/application/link_detection.h"
#include "fuzz/fuzz_input.h"

namespace {

// Unicode's White_Space.
bool isWhiteSpace(char16_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
         c == 0x3000;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QString message = fuzz::textOf(data, size);
  const std::vector<LinkPiece> pieces = detectLinks(message);
  const QStringView rest(message);
  qsizetype at = 0;
  for (const LinkPiece& piece : pieces) {
    fuzz::check(!piece.text.isEmpty(), "an empty piece", message);
    const QStringView here = rest.mid(at);
    switch (piece.kind) {
      case LinkPiece::Kind::plain:
        fuzz::check(piece.url.isEmpty(), "plain text with an address", message);
        fuzz::check(here.startsWith(piece.text), "plain text that is not the message's", message);
        at += piece.text.size();
        break;
      case LinkPiece::Kind::web: {
        fuzz::check(piece.url == piece.text, "a web link that opens what it does not show",
                    message);
        const bool prepended = !here.startsWith(piece.text);
        if (prepended) {
          fuzz::check(piece.text.startsWith(QStringLiteral("http://")) &&
                          here.startsWith(QStringView(piece.text).mid(7)) &&
                          here.startsWith(QStringLiteral("www."), Qt::CaseInsensitive),
                      "a web link that is not the message's", message);
        }
        // White space only as the second character after the start ("www."
        // or the protocol), which may be any character.
        const qsizetype start =
            prepended                                                                ? 7 + 4
            : piece.text.startsWith(QStringLiteral("https://"), Qt::CaseInsensitive) ? 8
                                                                                     : 7;
        for (qsizetype i = 0; i < piece.text.size(); ++i) {
          if (isWhiteSpace(piece.text[i].unicode()))
            fuzz::check(i == start + 1, "white space inside a web link", message);
        }
        at += piece.text.size() - (prepended ? 7 : 0);
        break;
      }
      case LinkPiece::Kind::email: {
        fuzz::check(piece.url == QStringLiteral("mailto:") + piece.text,
                    "an e-mail link that does not open its address", message);
        const bool prefixed = here.startsWith(QStringLiteral("mailto:") + piece.text);
        fuzz::check(prefixed || here.startsWith(piece.text),
                    "an e-mail link that is not the message's", message);
        for (const QChar c : piece.text)
          fuzz::check(!isWhiteSpace(c.unicode()), "white space inside an e-mail link", message);
        at += piece.text.size() + (prefixed ? 7 : 0);
        break;
      }
    }
  }
  fuzz::check(at == message.size(), "the pieces do not give the whole message back", message);
  return 0;
}
