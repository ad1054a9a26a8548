#pragma once

#include <QByteArray>
#include <QString>

#include "tests/support/sandbox.h"
#include "toolkit/foundation/system_env.h"

namespace testsupport {

// A preference store of its own for one test: while the object lives, the
// per-user config folder is <sandbox>/config, so ZRPreferences keeps its file
// at <sandbox>/config/zr/cutwell.conf. Nothing of the user's is touched.
class PreferencesSandbox : public Sandbox {
 public:
  PreferencesSandbox();

  QString configFolder() const { return path(QStringLiteral("config")); }
  QString storeFile() const { return path(QStringLiteral("config/zr/cutwell.conf")); }
  // The file's bytes ("" when there is none), and a way to lay one down.
  QByteArray storeContent() const;
  void writeStore(const QByteArray& content) const;

  // Points the config folder elsewhere: absolute, relative to the sandbox, or
  // empty (as a system that knows none).
  void moveConfigFolder(const QString& folder);

 private:
  class Env : public toolkit::SystemEnv {
   public:
    QString userConfigFolder() const override { return folder; }
    QString folder;
  };
  Env env_;
  toolkit::ScopedSystemEnv installed_;
};

}  // namespace testsupport
