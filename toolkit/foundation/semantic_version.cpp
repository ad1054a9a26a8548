/*
 * Turns version text into numbers and identifier lists, ranks two versions and writes them back as
 * text. parse matches one pattern, converts its captures and hands them to the constructor, which
 * checks nothing itself. precedence works on the stored fields and leaves out the build list, so
 * 1.0.0+a and 1.0.0+b tie there although == tells them apart.
 */
#include "toolkit/foundation/semantic_version.h"

#include <QRegularExpression>

namespace toolkit {
namespace {

const QRegularExpression& versionPattern() {
  // Built once, on first use. parse relies on the group numbers: 1 to 3 are the numbers, 4 the
  // pre-release, 5 the build.
  static const QRegularExpression pattern(QStringLiteral(
      R"(^([0-9]+)\.([0-9]+)\.([0-9]+)(?:-([0-9A-Za-z-]+(?:\.[0-9A-Za-z-]+)*))?(?:\+([0-9A-Za-z-]+(?:\.[0-9A-Za-z-]+)*))?$)"));
  return pattern;
}

// The pattern sets no limit on digits, so 2147483648.0.0 matches and fails only here, in toInt.
// `whole` serves the message alone.
int parseNumber(const QString& digits, const QString& whole) {
  bool ok = false;
  const int value = digits.toInt(&ok);
  if (!ok) throw FormatException("Version number out of range: " + whole.toStdString());
  return value;
}

bool isNumeric(const QString& identifier) {
  for (QChar c : identifier) {
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
  }
  return !identifier.isEmpty();
}

std::weak_ordering compareIdentifiers(const QString& a, const QString& b) {
  const bool aNumeric = isNumeric(a);
  const bool bNumeric = isNumeric(b);
  if (aNumeric && bNumeric) {
    // The longer digit string is the larger number, so "9" sorts before "10" with no conversion
    // that could overflow.
    if (a.size() != b.size()) return a.size() <=> b.size();  // no leading zeros assumed
    return QString::compare(a, b) <=> 0;
  }
  if (aNumeric != bNumeric)
    return aNumeric ? std::weak_ordering::less : std::weak_ordering::greater;
  return QString::compare(a, b) <=> 0;
}

}  // namespace

SemanticVersion SemanticVersion::parse(const QString& text) {
  const QRegularExpressionMatch match = versionPattern().match(text);
  if (!match.hasMatch())
    throw FormatException("Not a semantic version: \"" + text.toStdString() + "\"");
  const QString pre = match.captured(4);
  const QString build = match.captured(5);
  // Splitting an empty string would give a list with one empty entry, and a plain release would
  // then count as a pre-release.
  return SemanticVersion(parseNumber(match.captured(1), text), parseNumber(match.captured(2), text),
                         parseNumber(match.captured(3), text),
                         pre.isEmpty() ? QStringList() : pre.split(QLatin1Char('.')),
                         build.isEmpty() ? QStringList() : build.split(QLatin1Char('.')));
}

SemanticVersion::SemanticVersion(int major, int minor, int patch, QStringList preRelease,
                                 QStringList build)
    : major_(major),
      minor_(minor),
      patch_(patch),
      preRelease_(std::move(preRelease)),
      build_(std::move(build)) {}

std::weak_ordering SemanticVersion::precedence(const SemanticVersion& other) const {
  if (auto c = major_ <=> other.major_; c != 0) return c;
  if (auto c = minor_ <=> other.minor_; c != 0) return c;
  if (auto c = patch_ <=> other.patch_; c != 0) return c;
  // Must come before the length comparison below, which would rank the empty list lowest.
  if (preRelease_.isEmpty() != other.preRelease_.isEmpty()) {
    return preRelease_.isEmpty() ? std::weak_ordering::greater : std::weak_ordering::less;
  }
  const qsizetype common = std::min(preRelease_.size(), other.preRelease_.size());
  for (qsizetype i = 0; i < common; ++i) {
    if (auto c = compareIdentifiers(preRelease_[i], other.preRelease_[i]); c != 0) return c;
  }
  // Reached when all shared identifiers tie: alpha against alpha.1 compares 1 with 2 and gives
  // less.
  return preRelease_.size() <=> other.preRelease_.size();
}

QString SemanticVersion::toString() const {
  QString text = QStringLiteral("%1.%2.%3").arg(major_).arg(minor_).arg(patch_);
  if (!preRelease_.isEmpty()) text += QLatin1Char('-') + preRelease_.join(QLatin1Char('.'));
  if (!build_.isEmpty()) text += QLatin1Char('+') + build_.join(QLatin1Char('.'));
  return text;
}

}  // namespace toolkit
