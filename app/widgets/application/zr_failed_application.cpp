#include "app/widgets/application/zr_failed_application.h"

#include <QLocale>

#include "app/widgets/application/link_detection.h"
#include "app/widgets/zr_text.h"
#include "app/widgets/zr_text_button.h"
#include "toolkit/material/app_bar.h"
#include "toolkit/material/basic_boxes.h"
#include "toolkit/material/container.h"
#include "toolkit/material/flex.h"
#include "toolkit/material/material_app.h"
#include "toolkit/material/scaffold.h"
#include "toolkit/material/selectable_text.h"
#include "toolkit/plugins/open_requests.h"
#include "toolkit/plugins/url_launcher.h"

using namespace toolkit;

namespace {

TextSpan messageSpan(const QString& message) {
  // The root has no text of its own. It carries the text colour, since the plain children below
  // set no style.
  TextSpan root{.style = TextStyle{.color = Color(ZRFailedApplication::kTextColor)}};
  for (const LinkPiece& piece : detectLinks(message)) {
    if (piece.kind == LinkPiece::Kind::plain) {
      root.children.push_back({.text = piece.text});
      continue;
    }
    // The handler copies the address because it outlives `piece`, which refers into a list that is
    // gone after the loop. Nothing waits for the launch to finish.
    root.children.push_back(
        {.text = piece.text,
         .style = TextStyle{.color = Color(ZRFailedApplication::kLinkColor),
                            .decoration = TextDecoration::underline},
         .onTap = [url = piece.url] { unawaited(UrlLauncher::launchUrl(url)); }});
  }
  return root;
}

}  // namespace

WidgetRef ZRFailedApplication::build(BuildContext&) const {
  // No photo can be taken here: File › Add Photos… and Add Folder… are off.
  OpenRequests::setAccepting(false);
  WidgetRef body = std::make_shared<Container>(
      Container::Options{.padding = EdgeInsets::all(kPanelPadding), .color = Color(kPanelColor)},
      std::make_shared<SelectableText>(messageSpan(message)));
  if (onCheckAgain) {
    body = std::make_shared<Column>(
        std::vector<WidgetRef>{
            body, std::make_shared<SizedBox>(0.0, 16.0),
            std::make_shared<ZRTextButton>(QStringLiteral("Check again"), onCheckAgain)},
        FlexOptions{.mainAxisSize = MainAxisSize::min});
  }
  auto page = std::make_shared<Scaffold>(ScaffoldOptions{
      .appBar = std::make_shared<AppBar>(AppBarOptions{.title = std::make_shared<ZRText>(title)}),
      .body = std::make_shared<Center>(body)});
  return std::make_shared<MaterialApp>(
      MaterialAppOptions{.title = title,
                         .themeMode = ThemeMode::light,
                         .supportedLocales = {QLocale(QLocale::English, QLocale::UnitedStates)},
                         .home = page});
}
