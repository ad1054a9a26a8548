#include "app/src/process/result_name.h"

#include <QDir>
#include <QSet>
#include <algorithm>

#include "app/core/extensions/directory_extension.h"
#include "app/core/extensions/file_extension.h"
#include "app/src/process/image_filter.h"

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

QHash<QString, QString> namesForFolder(const QString& folder, const QString& photoName) {
  QStringList names = imageNamesIn(folder);
  if (!names.contains(photoName)) names << photoName;
  return ResultName::resultNamesOf(names);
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
    QString result = parts.stem + QStringLiteral(" (") + parts.extension + QStringLiteral(").png");
    for (int number = 2; taken.contains(result); ++number) {
      result = parts.stem + QStringLiteral(" (") + parts.extension + QLatin1Char(' ') +
               QString::number(number) + QStringLiteral(").png");
    }
    results.insert(name, result);
    taken.insert(result);
  }
  return results;
}

toolkit::File resultFileOf(const toolkit::File& source, const QString& model) {
  const QString name = FileExtension::getName(source);
  return inModelFolder(source, model, namesForFolder(source.parentPath(), name).value(name));
}

}  // namespace ResultName

toolkit::File ResultNames::of(const toolkit::File& source) {
  const QString folder = source.parentPath();
  const QString name = FileExtension::getName(source);
  auto names = namesByFolder_.find(folder);
  if (names == namesByFolder_.end() || !names->contains(name)) {
    names = namesByFolder_.insert(folder, namesForFolder(folder, name));
  }
  return inModelFolder(source, model_, names->value(name));
}
