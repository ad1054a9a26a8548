#include "app/widgets/application/link_detection.h"

#include <QRegularExpression>
#include <ostream>

namespace {

// White space as the link rules mean it: the ASCII spaces and the Unicode ones
// (no-break space, the typographic spaces, the line and paragraph separators).
#define ZR_SPACE         \
  "\\t\\n\\x{0b}\\f\\r " \
  "\\x{a0}\\x{1680}\\x{2000}-\\x{200a}\\x{2028}\\x{2029}\\x{202f}\\x{205f}\\x{3000}\\x{feff}"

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

// Cuts every match of `run` out of `text`; `addMatch` turns a match into
// pieces, the text between matches stays plain.
template <typename AddMatch>
void split(const QString& text, const QRegularExpression& run, std::vector<LinkPiece>& pieces,
           AddMatch addMatch) {
  qsizetype from = 0;
  while (from < text.size()) {
    const QRegularExpressionMatch match = run.match(text, from);
    if (!match.hasMatch()) break;
    addPlain(pieces, text.mid(from, match.capturedStart() - from));
    addMatch(match.captured());
    from = match.capturedEnd();
  }
  addPlain(pieces, text.mid(from));
}

void addWebLink(std::vector<LinkPiece>& pieces, QString address) {
  const bool endsWithPeriod = address.endsWith(QLatin1Char('.'));
  if (endsWithPeriod) address.chop(1);
  if (!protocol().match(address).hasMatch()) address.prepend(QStringLiteral("http://"));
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
