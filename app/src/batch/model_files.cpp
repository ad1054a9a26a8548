#include "app/src/batch/model_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <vector>

#include <pwd.h>
#include <unistd.h>

namespace ModelFiles {
namespace {

// A user's home folder from the user database; empty when there is none.
QString homeOf(const QString& user) {
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  const int failed = user.isEmpty()
                         ? ::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found)
                         : ::getpwnam_r(QFile::encodeName(user).constData(), &entry, buffer.data(),
                                        buffer.size(), &found);
  if (failed != 0 || found == nullptr) return {};
  return QFile::decodeName(entry.pw_dir);
}

// A leading "~" or "~user" as the tool's language expands it: the home folder
// ($HOME when set, else the user database), its last "/" dropped; an unknown
// user leaves the path as it is.
QString expandHome(const QString& path) {
  if (!path.startsWith(QLatin1Char('~'))) return path;
  qsizetype end = path.indexOf(QLatin1Char('/'), 1);
  if (end < 0) end = path.size();
  const QString user = path.mid(1, end - 1);
  QString home;
  if (user.isEmpty() && qEnvironmentVariableIsSet("HOME")) {
    home = qEnvironmentVariable("HOME");
  } else {
    home = homeOf(user);
    if (home.isEmpty()) return path;
  }
  while (home.endsWith(QLatin1Char('/'))) home.chop(1);
  const QString expanded = home + path.mid(end);
  return expanded.isEmpty() ? QStringLiteral("/") : expanded;
}

// Two parts joined as the tool's language joins them: no "/" added after an
// empty part or one that ends with it.
QString joined(const QString& base, const QString& name) {
  if (base.isEmpty() || base.endsWith(QLatin1Char('/'))) return base + name;
  return base + QLatin1Char('/') + name;
}

// A folder as the tool's language would use it, made absolute against the
// working folder, which the tool shares with us.
QString absolute(const QString& folder) {
  const QString expanded = expandHome(folder);
  if (expanded.isEmpty()) return QDir::currentPath();
  return QDir::current().absoluteFilePath(expanded);
}

}  // namespace

QString folder() {
  const QString own = qEnvironmentVariableIsSet("U2NET_HOME")
                          ? qEnvironmentVariable("U2NET_HOME")
                          : joined(qEnvironmentVariableIsSet("XDG_DATA_HOME")
                                       ? qEnvironmentVariable("XDG_DATA_HOME")
                                       : QStringLiteral("~"),
                                   QStringLiteral(".u2net"));
  return absolute(own);
}

QString root() {
  // Here the tool tests U2NET_HOME and XDG_DATA_HOME for truth: empty ones
  // are not chosen. An empty REMBG_HOME is.
  if (!qEnvironmentVariableIsEmpty("U2NET_HOME")) return folder();
  const QString data = qEnvironmentVariable("XDG_DATA_HOME");
  const QString otherwise =
      data.isEmpty() ? QStringLiteral("~/.rembg") : joined(data, QStringLiteral("rembg"));
  return absolute(qEnvironmentVariableIsSet("REMBG_HOME") ? qEnvironmentVariable("REMBG_HOME")
                                                          : otherwise);
}

Places writtenPlaces(const QString& model) {
  const QString file = model + QStringLiteral(".onnx");
  return {.files = {joined(root(), QStringLiteral("models/") + model + QLatin1Char('/') + file),
                    joined(folder(), file)},
          .checked = !qEnvironmentVariableIsSet("MODEL_CHECKSUM_DISABLED")};
}

bool isFetched(const Places& places) {
  for (const QString& path : places.files) {
    const QFileInfo file(QDir::current().absoluteFilePath(path));
    if (!file.exists()) continue;
    if (!places.checked || (file.isFile() && file.size() > 0)) return true;
  }
  return false;
}

bool isFetched(const QString& model, const QString& folder) {
  return isFetched(Places{.files = {joined(folder, model + QStringLiteral(".onnx"))}});
}

}  // namespace ModelFiles
