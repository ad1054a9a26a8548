/*
 * Parses the text into a QUrl and yields the host launcher's answer.
 */
#include "toolkit/plugins/url_launcher.h"

#include <QUrl>

#include "toolkit/plugins/engine_plugins.h"

namespace toolkit {

Task<bool> UrlLauncher::launchUrl(QString url) {
  co_return EnginePlugins::bound().urlLauncher().launch(QUrl(url));
}

}  // namespace toolkit
