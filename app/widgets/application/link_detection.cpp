#include "app/widgets/application/link_detection.h"

#include <QRegularExpression>
#include <ostream>

namespace {

// White space as the link rules mean it: Unicode's White_Space property, the
// ASCII spaces, next line (U+0085), no-break space, the typographic spaces,
// the line and paragraph separators. Not the byte-order mark U+FEFF, which is
// no space.
#define ZR_SPACE                \
  "\\t\\n\\x{0b}\\f\\r \\x{85}" \
  "\\x{a0}\\x{1680}\\x{2000}-\\x{200a}\\x{2028}\\x{2029}\\x{202f}\\x{205f}\\x{3000}"

// Letter case is spelled out instead of asking for case-insensitive matching,
// which in Unicode mode would also let "ſ" stand for "s" and "K" (Kelvin) for "k".
const QRegularExpression& webRun() {
  static const QRegularExpression re(
      QStringLiteral("(?:[hH][tT][tT][pP][sS]?://|[wW][wW][wW]\\.)"
                     "[^" ZR_SPACE "/$.?#][\\s\\S][^" ZR_SPACE "]*"));
  return re;
}

const QRegularExpression& protocol() {
  static const QRegularExpression re(QStringLiteral("^[hH][tT][tT][pP][sS]?://"));
  return re;
}

const QRegularExpression& emailRun() {
  static const QRegularExpression re(QStringLiteral(
      "(?:[mM][aA][iI][lL][tT][oO]:)?[A-Za-z0-9._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,}"));
  return re;
}

#undef ZR_SPACE

void addPlain(std::vector<LinkPiece>& pieces, const QString& text) {
  if (!text.isEmpty()) pieces.push_back({LinkPiece::Kind::plain, text, {}});
}

// `text` with every lone surrogate (half a character, which Qt's regular
// expressions refuse: they would find nothing anywhere in the text) replaced
// by U+FFFD. One unit for one unit, so positions in the copy are positions in
// `text`.
QString withWholeCharacters(const QString& text) {
  QString copy = text;
  for (qsizetype i = 0; i < copy.size(); ++i) {
    const QChar c = copy[i];
    if (c.isHighSurrogate() && i + 1 < copy.size() && copy[i + 1].isLowSurrogate()) {
      ++i;
    } else if (c.isSurrogate()) {
      copy[i] = QChar::ReplacementCharacter;
    }
  }
  return copy;
}

// Cuts every match of `run` out of `text`; `addMatch` turns a match into
// pieces, the text between matches stays plain. Matched on a copy with whole
// characters only; the pieces are cut from `text`, so every unit is kept.
template <typename AddMatch>
void split(const QString& text, const QRegularExpression& run, std::vector<LinkPiece>& pieces,
           AddMatch addMatch) {
  const QString searchable = withWholeCharacters(text);
  qsizetype from = 0;
  while (from < text.size()) {
    const QRegularExpressionMatch match = run.match(searchable, from);
    if (!match.hasMatch()) break;
    addPlain(pieces, text.mid(from, match.capturedStart() - from));
    addMatch(text.mid(match.capturedStart(), match.capturedLength()));
    from = match.capturedEnd();
  }
  addPlain(pieces, text.mid(from));
}

void addWebLink(std::vector<LinkPiece>& pieces, QString address) {
  const bool endsWithPeriod = address.endsWith(QLatin1Char('.'));
  if (endsWithPeriod) address.chop(1);
  if (!protocol().match(withWholeCharacters(address)).hasMatch())
    address.prepend(QStringLiteral("http://"));
  pieces.push_back({LinkPiece::Kind::web, address, address});
  if (endsWithPeriod) addPlain(pieces, QStringLiteral("."));
}

void addEmailLink(std::vector<LinkPiece>& pieces, QString address) {
  const qsizetype prefix = address.indexOf(QLatin1String("mailto:"));
  if (prefix >= 0) address.remove(prefix, 7);
  pieces.push_back({LinkPiece::Kind::email, address, QStringLiteral("mailto:") + address});
}

}  // namespace

std::vector<LinkPiece> detectLinks(const QString& message) {
  std::vector<LinkPiece> webPass;
  split(message, webRun(), webPass, [&](const QString& run) { addWebLink(webPass, run); });

  std::vector<LinkPiece> pieces;
  for (const LinkPiece& piece : webPass) {
    if (piece.kind != LinkPiece::Kind::plain) {
      pieces.push_back(piece);
      continue;
    }
    split(piece.text, emailRun(), pieces, [&](const QString& run) { addEmailLink(pieces, run); });
  }
  return pieces;
}

std::ostream& operator<<(std::ostream& os, const LinkPiece& piece) {
  const char* kind = piece.kind == LinkPiece::Kind::plain ? "plain"
                     : piece.kind == LinkPiece::Kind::web ? "web"
                                                          : "email";
  os << kind << "(\"" << piece.text.toStdString() << "\"";
  if (!piece.url.isEmpty()) os << " -> " << piece.url.toStdString();
  return os << ")";
}
