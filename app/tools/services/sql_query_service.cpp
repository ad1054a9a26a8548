/*
 * Finds the two programs a query run needs, the `mono` runtime and the bridge, and remembers
 * whether both exist. isPresent() resolves `mono` first and asks findBinFolder() for the package
 * folder only once `mono` is there, leaving the paths in `executablePath` and `bridgePath`. The
 * cached answer and both paths belong to one service object per thread, so a check on one thread
 * tells another nothing.
 */
#include "app/tools/services/sql_query_service.h"

#include <QStringList>

#include "app/tools/exceptions/local_service_not_present_exception.h"
#include "app/tools/tool_lookup.h"
#include "toolkit/foundation/directory.h"
#include "toolkit/foundation/file.h"
#include "toolkit/foundation/system_env.h"

namespace {

const QString kSearchPath = QStringLiteral(
    "/usr/local/bin:/opt/homebrew/bin:/Library/Frameworks/Mono.framework/Versions/Current/"
    "Commands/");
const QString kHint = QStringLiteral(
    "Go to 'https://www.mono-project.com' and follow the directions to install the Mono .NET "
    "framework.");

// The folder in which the user-interface engine packages the application's
// assets.
const QString kAssetFolder = QStringLiteral("toolkit_assets");

// The bridge inside the package folder.
const QString kBridge = QStringLiteral("/bin/macos/Quillrun.exe");

}  // namespace

SqlQueryService& SqlQueryService::instance() {
  // Each thread gets its own object, destroyed when that thread ends, so the reference must not be
  // kept beyond it.
  thread_local SqlQueryService service;
  return service;
}

bool SqlQueryService::isPresent() {
  if (present) return *present;
  executablePath = ToolLookup::find(QStringLiteral("mono"), kSearchPath).value_or(QString());
  if (executablePath.isEmpty()) throw LocalServiceNotPresentException(kHint);
  // Answers for `mono` alone at first. A false is cached at once and leaves `bridgePath` empty; a
  // true is overwritten below by the answer for the bridge.
  present = toolkit::File(executablePath).existsSync();
  if (!*present) return false;
  bridgePath = findBinFolder() + kBridge;
  present = toolkit::File(bridgePath).existsSync();
  return *present;
}

QString SqlQueryService::findBinFolder() {
  const QString programFolder =
      toolkit::File(toolkit::SystemEnv::current().runningExecutablePath()).parentPath();
  const QStringList candidates = {
      QStringLiteral("data\\") + kAssetFolder + QStringLiteral("\\packages\\tidewire"),
      QStringLiteral("../Frameworks/App.framework/Resources/") + kAssetFolder +
          QStringLiteral("/packages/tidewire"),
  };

  QString folder = QStringLiteral(".");
  for (QString candidate : candidates) {
    candidate.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QString path = programFolder + QLatin1Char('/') + candidate;
    // A program folder of "/" would give "//data/..." here, which becomes "/data/...".
    path.replace(QStringLiteral("//"), QStringLiteral("/"));
    if (toolkit::Directory(path).existsSync()) {
      folder = path;
      break;
    }
  }
  // "." doubles as the mark for "no candidate exists", so a packaged folder wins over the
  // variable.
  if (folder == QStringLiteral(".") && qEnvironmentVariableIsSet("TIDEWIRE")) {
    folder = qEnvironmentVariable("TIDEWIRE");
  }
  // kBridge begins with "/", so "/opt/tidewire/" has to lose its last character to give
  // "/opt/tidewire/bin/macos/Quillrun.exe".
  if (folder.endsWith(QLatin1Char('/'))) folder.chop(1);
  return folder;
}
