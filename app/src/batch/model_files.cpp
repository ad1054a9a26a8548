#include "app/src/batch/model_files.h"

#include <QDir>
#include <QFileInfo>

namespace ModelFiles {

QString folder() {
  const QString own = qEnvironmentVariable("U2NET_HOME");
  if (!own.isEmpty()) return QDir::cleanPath(own);
  const QString data = qEnvironmentVariable("XDG_DATA_HOME");
  const QString base = data.isEmpty() ? QDir::homePath() : data;
  return QDir::cleanPath(base + QStringLiteral("/.u2net"));
}

bool isFetched(const QString& model, const QString& folder) {
  return QFileInfo(folder + QLatin1Char('/') + model + QStringLiteral(".onnx")).isFile();
}

}  // namespace ModelFiles
