#include "app/src/batch/left_out.h"

#include <QFileInfo>
#include <QStringList>

QString LeftOut::describedAs(const QString& shown) const {
  QString name = shown;
  if (isFolder && !name.endsWith(QLatin1Char('/'))) name += QLatin1Char('/');
  switch (why) {
    case Why::notAPhoto:
      return name + QStringLiteral(" is not a photo");
    case Why::notARegularFile:
      return name + QStringLiteral(" is not a regular file");
    case Why::cannotBeRead:
      return name + QStringLiteral(" cannot be read");
    case Why::holdsNoPhotos:
      return name + QStringLiteral(" holds no photos");
    case Why::notThere:
      return name + QStringLiteral(" is not there");
    case Why::notOnThisComputer:
      return name + QStringLiteral(" is not a file on this computer");
  }
  return name;
}

QString LeftOut::shortText() const {
  if (why == Why::notOnThisComputer) return text();
  QString trimmed = path;
  while (trimmed.size() > 1 && trimmed.endsWith(QLatin1Char('/'))) trimmed.chop(1);
  const QString name = QFileInfo(trimmed).fileName();
  return describedAs(name.isEmpty() ? trimmed : name);
}

QString leftOutSentence(const QList<LeftOut>& items) {
  if (items.isEmpty()) return {};
  QStringList told;
  for (const LeftOut& item : items) told << item.shortText();
  const QString count =
      items.size() == 1 ? QStringLiteral("1 item was left out: ")
                        : QString::number(items.size()) + QStringLiteral(" items were left out: ");
  return count + told.join(QStringLiteral(", "));
}
