/*
 * Builds a small application around a single message. build() sends the message through
 * messageSpan(), which turns the pieces from detectLinks() into child spans of one text, and then
 * wraps that text in a panel, a page and the application. Plain pieces only show text, while link
 * pieces also carry a tap handler.
 */
#include "app/widgets/application/zr_failed_application.h"

#include <QLocale>

#include "app/widgets/application/link_detection.h"
#include "app/widgets/zr_text.h"
#include "toolkit/material/app_bar.h"
#include "toolkit/material/basic_boxes.h"
#include "toolkit/material/container.h"
#include "toolkit/material/material_app.h"
#include "toolkit/material/scaffold.h"
#include "toolkit/material/selectable_text.h"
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

// Assembled from the inside out. The title is used twice, as the text of the app bar and as the
// title of the application itself.
WidgetRef ZRFailedApplication::build(BuildContext&) const {
  auto panel = std::make_shared<Container>(
      Container::Options{.padding = EdgeInsets::all(kPanelPadding), .color = Color(kPanelColor)},
      std::make_shared<SelectableText>(messageSpan(message)));
  auto page = std::make_shared<Scaffold>(ScaffoldOptions{
      .appBar = std::make_shared<AppBar>(AppBarOptions{.title = std::make_shared<ZRText>(title)}),
      .body = std::make_shared<Center>(panel)});
  return std::make_shared<MaterialApp>(
      MaterialAppOptions{.title = title,
                         .themeMode = ThemeMode::light,
                         .supportedLocales = {QLocale(QLocale::English, QLocale::UnitedStates)},
                         .home = page});
}
