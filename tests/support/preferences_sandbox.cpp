/*
 * Redirects the config folder through an installed SystemEnv and reads or writes the store file
 * inside the sandbox.
 */
#include "tests/support/preferences_sandbox.h"

#include <QFile>

namespace testsupport {

PreferencesSandbox::PreferencesSandbox() : installed_(env_) {
  env_.folder = configFolder();
}

QByteArray PreferencesSandbox::storeContent() const {
  QFile file(storeFile());
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The path is fixed: after moveConfigFolder this still writes below the sandbox's original config
// folder.
void PreferencesSandbox::writeStore(const QByteArray& content) const {
  writeFile(QStringLiteral("config/zr/cutwell.conf"), content);
}

// Empty and absolute values are kept as given; "other" becomes <sandbox>/other.
void PreferencesSandbox::moveConfigFolder(const QString& folder) {
  env_.folder = folder.isEmpty() || folder.startsWith(QLatin1Char('/')) ? folder : path(folder);
}

}  // namespace testsupport
