#pragma once

#include <QString>
#include <QStringList>
#include <compare>
#include <stdexcept>

namespace toolkit {

// Thrown when a text is not a semantic version.
class FormatException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// major.minor.patch with an optional "-pre.release" and "+build" part.
// Ordering: numbers first; at equal numbers a pre-release sorts below the plain
// release; pre-release identifiers compare numerically when both are numbers,
// otherwise as text, and fewer identifiers sort first. The build part never
// affects ordering (it does affect ==, as two different builds are different).
class SemanticVersion {
 public:
  // Parses the whole text. Throws FormatException on anything else.
  static SemanticVersion parse(const QString& text);

  SemanticVersion(int major, int minor, int patch, QStringList preRelease = {},
                  QStringList build = {});

  int major() const { return major_; }
  int minor() const { return minor_; }
  int patch() const { return patch_; }
  const QStringList& preRelease() const { return preRelease_; }
  const QStringList& build() const { return build_; }

  std::weak_ordering precedence(const SemanticVersion& other) const;
  bool operator<(const SemanticVersion& other) const { return precedence(other) < 0; }
  bool operator==(const SemanticVersion& other) const = default;

  QString toString() const;

 private:
  int major_;
  int minor_;
  int patch_;
  QStringList preRelease_;
  QStringList build_;
};

}  // namespace toolkit
