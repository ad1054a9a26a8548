#include "tests/support/real_rembg.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

namespace testsupport::realrembg {

QString home() {
  return qEnvironmentVariable("ZR_REAL_REMBG_HOME");
}

bool required() {
  return qEnvironmentVariableIsSet("ZR_REAL_REMBG_REQUIRED");
}

QString binFolder(const QString& environment) {
  return home() + QLatin1Char('/') + environment + QStringLiteral("/bin");
}

QString modelFile() {
  return home() + QStringLiteral("/model/isnet-general-use.onnx");
}

QString plantModel(const QString& home, Layout layout, const QString& model) {
  const QString file = model + QStringLiteral(".onnx");
  const QString folder = layout == Layout::flat ? home + QStringLiteral("/.u2net")
                                                : home + QStringLiteral("/.rembg/models/") + model;
  const QString link = folder + QLatin1Char('/') + file;
  if (!QDir().mkpath(folder) || !QFile::link(modelFile(), link)) {
    throw std::runtime_error("cannot plant the model at " + link.toStdString());
  }
  return link;
}

QProcessEnvironment environment(const QString& environment, const QString& home) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("PATH"), binFolder(environment) + QStringLiteral(":/usr/bin:/bin"));
  env.insert(QStringLiteral("HOME"), home);
  for (const char* name : {"U2NET_HOME", "REMBG_HOME", "XDG_DATA_HOME", "VIRTUAL_ENV", "PYTHONPATH",
                           "PYTHONHOME", "no_proxy", "NO_PROXY"}) {
    env.remove(QString::fromLatin1(name));
  }
  env.insert(QStringLiteral("MODEL_CHECKSUM_DISABLED"), QStringLiteral("1"));
  env.insert(QStringLiteral("OMP_NUM_THREADS"), kThreads);
  for (const char* name : {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY"}) {
    env.insert(QString::fromLatin1(name), QStringLiteral("http://127.0.0.1:9"));
  }
  return env;
}

}  // namespace testsupport::realrembg
