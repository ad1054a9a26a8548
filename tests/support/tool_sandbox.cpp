#include "tests/support/tool_sandbox.h"

namespace testsupport {

ToolSandbox::ToolSandbox()
    : env_(path(QStringLiteral("root"))), installed_(env_), path_("PATH", QByteArray()) {
  makeDir(QStringLiteral("root"));
}

void ToolSandbox::setPath(const QStringList& folders) {
  QStringList entries;
  for (const QString& folder : folders) {
    entries << (folder.startsWith(QLatin1Char('/')) ? folder : path(folder));
  }
  qputenv("PATH", entries.join(QLatin1Char(':')).toUtf8());
}

void ToolSandbox::setBound(int photosAtOnce) {
  bound_.reset();
  bound_ = std::make_unique<ScopedEnvVar>("CUTWELL_JOBS", QByteArray::number(photosAtOnce));
}

}  // namespace testsupport
