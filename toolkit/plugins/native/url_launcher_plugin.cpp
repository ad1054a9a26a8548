/*
 * Passes a URL to QDesktopServices and returns its answer unchanged; once registered, the plug-in
 * is owned by the registry.
 */
#include "toolkit/plugins/native/url_launcher_plugin.h"

#include <QDesktopServices>

namespace toolkit {

void UrlLauncherPlugin::registerWith(PluginRegistry& registry) {
  registry.registerPlugin(QString::fromLatin1(kRegistrarName),
                          std::make_unique<UrlLauncherPlugin>());
}

bool UrlLauncherPlugin::launch(const QUrl& url) {
  return QDesktopServices::openUrl(url);
}

}  // namespace toolkit
