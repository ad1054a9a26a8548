#include "app/src/process/result_name.h"

#include <QDir>
#include <QSet>
#include <algorithm>
#include <utility>

#include "app/core/extensions/directory_extension.h"
#include "app/core/extensions/file_extension.h"
#include "app/src/process/image_filter.h"
#include "app/src/process/result_record.h"

namespace {

struct SplitName {
  QString stem;
  QString extension;  // without the dot; empty when there is none
};

SplitName split(const QString& name) {
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  if (dot < 0) return {name, {}};
  return {name.left(dot), name.mid(dot + 1)};
}

QStringList imageNamesIn(const QString& folder) {
  QStringList names;
  const QStringList entries =
      QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
  for (const QString& name : entries) {
    if (!ImageFilter::notAllowedExtension(name)) names << name;
  }
  return names;
}

// The most a file name may hold on the file systems the program writes to.
constexpr qsizetype kMostNameBytes = 255;

// `stem` cut, whole characters only, to at most `bytes` bytes of UTF-8.
QString cutToBytes(QString stem, qsizetype bytes) {
  while (!stem.isEmpty() && stem.toUtf8().size() > bytes)
    stem.chop(stem.size() >= 2 && stem.back().isLowSurrogate() ? 2 : 1);
  return stem;
}

// "<stem> (<extension>).png", numbered from 2 on. The photo's own name fits,
// but the added words may not: a long stem is shortened so that the name
// stays within a file name's 255 bytes (still unique by the numbering, and
// the same on every run).
QString extensionForm(const SplitName& parts, int number = 1) {
  QString tail = QStringLiteral(" (") + parts.extension;
  if (number > 1) tail += QLatin1Char(' ') + QString::number(number);
  tail += QStringLiteral(").png");
  return cutToBytes(parts.stem, kMostNameBytes - tail.toUtf8().size()) + tail;
}

QString plainForm(const SplitName& parts) {
  return parts.stem + QStringLiteral(".png");
}

// The folder's rule and what is in the model folder, for the photos of `folder`.
FolderResultNames namesIn(const QString& folder, const QString& model) {
  const QDir modelFolder(QDir(folder).filePath(model));
  const QStringList results = modelFolder.entryList({QStringLiteral("*.png")}, QDir::Files);
  return FolderResultNames(imageNamesIn(folder), QSet<QString>(results.cbegin(), results.cend()),
                           [modelFolder](const QString& result) {
                             return ResultRecord::sourceOf(modelFolder.filePath(result));
                           });
}

toolkit::File inModelFolder(const toolkit::File& source, const QString& model,
                            const QString& resultName) {
  const toolkit::Directory folder =
      DirectoryExtension::withChild(toolkit::Directory(source.parentPath()), model);
  return FileExtension::withParent(toolkit::File(resultName), folder);
}

}  // namespace

namespace ResultName {

QHash<QString, QString> resultNamesOf(QStringList imageNames) {
  // Plain code-unit order: the same on every machine and locale.
  std::sort(imageNames.begin(), imageNames.end());
  imageNames.erase(std::unique(imageNames.begin(), imageNames.end()), imageNames.end());
  QHash<QString, QString> results;
  QSet<QString> taken;
  QSet<QString> stemsGiven;
  // Each stem's first photo keeps the plain name, before any other is named.
  for (const QString& name : imageNames) {
    const SplitName parts = split(name);
    if (stemsGiven.contains(parts.stem)) continue;
    stemsGiven.insert(parts.stem);
    const QString result = parts.stem + QStringLiteral(".png");
    results.insert(name, result);
    taken.insert(result);
  }
  for (const QString& name : imageNames) {
    if (results.contains(name)) continue;
    const SplitName parts = split(name);
    QString result = extensionForm(parts);
    for (int number = 2; taken.contains(result); ++number) result = extensionForm(parts, number);
    results.insert(name, result);
    taken.insert(result);
  }
  return results;
}

QHash<QString, QString> resultNamesOf(QStringList imageNames, const ExistingResults& existing) {
  FolderResultNames names(imageNames, QSet<QString>(existing.keyBegin(), existing.keyEnd()),
                          [&](const QString& result) { return existing.value(result); });
  std::sort(imageNames.begin(), imageNames.end());
  QHash<QString, QString> results;
  for (const QString& photo : imageNames) results.insert(photo, names.of(photo));
  return results;
}

toolkit::File resultFileOf(const toolkit::File& source, const QString& model) {
  return inModelFolder(source, model,
                       namesIn(source.parentPath(), model).of(FileExtension::getName(source)));
}

}  // namespace ResultName

FolderResultNames::FolderResultNames(QStringList imageNames, QSet<QString> existing,
                                     RecordOf recordOf)
    : imageNames_(std::move(imageNames)),
      existing_(std::move(existing)),
      recordOf_(std::move(recordOf)) {
  byRule_ = ResultName::resultNamesOf(imageNames_);
  // A result that records no photo belongs to the one photo whose plain or
  // extension name it has; with none or several, to nobody.
  for (auto it = byRule_.cbegin(); it != byRule_.cend(); ++it) {
    const SplitName parts = split(it.key());
    ++couldHaveMade_[plainForm(parts)];
    ++couldHaveMade_[extensionForm(parts)];
  }
}

QString FolderResultNames::of(const QString& photo) {
  if (!byRule_.contains(photo)) {
    // Not among the folder's images: named with them by the same rule.
    imageNames_ << photo;
    const QHash<QString, QString> given = std::exchange(given_, {});
    *this = FolderResultNames(imageNames_, existing_, recordOf_);
    given_ = given;
    for (const QString& result : given) taken_.insert(result);
  }
  if (!given_.contains(photo)) name(photo);
  return given_.value(photo);
}

void FolderResultNames::name(const QString& photo) {
  const SplitName parts = split(photo);
  // Its possible names: the rule's, the plain one, then the extension names
  // as far as the model folder holds them, and one more.
  QStringList candidates{byRule_.value(photo), plainForm(parts)};
  for (int number = 1;; ++number) {
    const QString result = extensionForm(parts, number);
    candidates << result;
    if (!existing_.contains(result) && !taken_.contains(result)) break;
  }
  candidates.removeDuplicates();
  // A result of its own keeps its name; else the first name it may take.
  QString chosen;
  for (const QString& result : candidates) {
    if (existing_.contains(result) && !taken_.contains(result) && recorded(result) == photo) {
      chosen = result;
      break;
    }
  }
  for (const QString& result : candidates) {
    if (!chosen.isEmpty()) break;
    if (mayTake(photo, result)) chosen = result;
  }
  given_.insert(photo, chosen);
  taken_.insert(chosen);
}

bool FolderResultNames::mayTake(const QString& photo, const QString& result) {
  if (taken_.contains(result)) return false;
  if (!existing_.contains(result)) return true;
  if (recorded(result)) return false;  // another photo's (its own was kept above)
  const SplitName parts = split(photo);
  const bool couldBeThis = result == plainForm(parts) || result == extensionForm(parts);
  return couldBeThis && couldHaveMade_.value(result) == 1;
}

const std::optional<QString>& FolderResultNames::recorded(const QString& result) {
  auto found = records_.find(result);
  if (found == records_.end()) found = records_.insert(result, recordOf_(result));
  return *found;
}

toolkit::File ResultNames::of(const toolkit::File& source) {
  const QString folder = source.parentPath();
  auto names = byFolder_.find(folder);
  if (names == byFolder_.end()) names = byFolder_.insert(folder, namesIn(folder, model_));
  return inModelFolder(source, model_, names->of(FileExtension::getName(source)));
}
