#include "toolkit/plugins/url_launcher.h"

#include <QUrl>

#include "toolkit/engine/engine.h"

namespace toolkit {

Task<bool> UrlLauncher::launchUrl(QString url) {
  co_return Engine::current().plugins().urlLauncher().launch(QUrl(url));
}

}  // namespace toolkit
