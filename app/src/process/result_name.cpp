#include "app/src/process/result_name.h"

#include <QDir>
#include <QSet>
#include <algorithm>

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

// "<stem> (<extension>).png", numbered from 2 on.
QString extensionForm(const SplitName& parts, int number = 1) {
  QString name = parts.stem + QStringLiteral(" (") + parts.extension;
  if (number > 1) name += QLatin1Char(' ') + QString::number(number);
  return name + QStringLiteral(").png");
}

// The cut-outs in `modelFolder` and the photo each records.
ResultName::ExistingResults resultsIn(const QString& modelFolder) {
  ResultName::ExistingResults existing;
  const QDir folder(modelFolder);
  for (const QString& name : folder.entryList({QStringLiteral("*.png")}, QDir::Files))
    existing.insert(name, ResultRecord::sourceOf(folder.filePath(name)));
  return existing;
}

QHash<QString, QString> namesForFolder(const QString& folder, const QString& photoName,
                                       const QString& model) {
  QStringList names = imageNamesIn(folder);
  if (!names.contains(photoName)) names << photoName;
  return ResultName::resultNamesOf(names, resultsIn(QDir(folder).filePath(model)));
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
  std::sort(imageNames.begin(), imageNames.end());
  imageNames.erase(std::unique(imageNames.begin(), imageNames.end()), imageNames.end());
  const QHash<QString, QString> byRule = resultNamesOf(imageNames);
  const QSet<QString> photos(imageNames.cbegin(), imageNames.cend());
  QHash<QString, QString> results;
  QSet<QString> given;

  // Each photo keeps the result that records it: the one the rule names
  // first, else the first by name.
  QStringList existingNames = existing.keys();
  std::sort(existingNames.begin(), existingNames.end());
  for (const bool ruleOnly : {true, false}) {
    for (const QString& result : existingNames) {
      const std::optional<QString>& source = existing.value(result);
      if (!source || !photos.contains(*source) || results.contains(*source)) continue;
      if (ruleOnly && byRule.value(*source) != result) continue;
      results.insert(*source, result);
      given.insert(result);
    }
  }

  // A result that records no photo belongs to the one photo whose plain or
  // extension name it has; with none or several, to nobody.
  QHash<QString, int> couldHaveMade;
  for (const QString& photo : imageNames) {
    const SplitName parts = split(photo);
    ++couldHaveMade[parts.stem + QStringLiteral(".png")];
    ++couldHaveMade[extensionForm(parts)];
  }
  const auto free = [&](const QString& photo, const QString& result) {
    if (given.contains(result)) return false;
    if (!existing.contains(result)) return true;
    const std::optional<QString>& source = existing.value(result);
    if (source) return false;  // another photo's (this one's would have been kept)
    const SplitName parts = split(photo);
    const bool couldBeThis =
        result == parts.stem + QStringLiteral(".png") || result == extensionForm(parts);
    return couldBeThis && couldHaveMade.value(result) == 1;
  };

  for (const QString& photo : imageNames) {
    if (results.contains(photo)) continue;
    const SplitName parts = split(photo);
    QString result = byRule.value(photo);
    if (!free(photo, result)) result = parts.stem + QStringLiteral(".png");
    for (int number = 1; !free(photo, result); ++number) result = extensionForm(parts, number);
    results.insert(photo, result);
    given.insert(result);
  }
  return results;
}

toolkit::File resultFileOf(const toolkit::File& source, const QString& model) {
  const QString name = FileExtension::getName(source);
  return inModelFolder(source, model, namesForFolder(source.parentPath(), name, model).value(name));
}

}  // namespace ResultName

toolkit::File ResultNames::of(const toolkit::File& source) {
  const QString folder = source.parentPath();
  const QString name = FileExtension::getName(source);
  auto names = namesByFolder_.find(folder);
  if (names == namesByFolder_.end() || !names->contains(name)) {
    names = namesByFolder_.insert(folder, namesForFolder(folder, name, model_));
  }
  return inModelFolder(source, model_, names->value(name));
}
