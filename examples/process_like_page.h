/*
 * Builds a fresh widget tree on each call from the theme and the caller's options; only the
 * constant model table and the drawing outlive a call. The remaining count decides what can be
 * used: at 0 the drop-down gets the caller's callback and the drop target is enabled, and at other
 * values the callback is empty and the target disabled, with colours and status text to match. The
 * caller holds the state: a choice goes out through onModelChanged, and a later call takes the new
 * name in through selectedModel.
 */
#pragma once

// A working page built from toolkit widgets only, laid out like the
// program's main screen: an app bar with a badge, a title and an action; a
// framed drop-down of seven entries; a rounded drop zone holding a 320 px
// SVG drawing and a status text. Shared by the repaint benchmark and the
// drop-down screenshots. Main thread only.

#include <QByteArray>
#include <QString>
#include <functional>
#include <vector>

#include "toolkit/material/app_bar.h"
#include "toolkit/material/basic_boxes.h"
#include "toolkit/material/container.h"
#include "toolkit/material/drop_target.h"
#include "toolkit/material/dropdown_button.h"
#include "toolkit/material/flex.h"
#include "toolkit/material/icon.h"
#include "toolkit/material/ink_well.h"
#include "toolkit/material/input_decorator.h"
#include "toolkit/material/scaffold.h"
#include "toolkit/material/svg_picture.h"
#include "toolkit/material/text.h"
#include "toolkit/material/theme.h"

namespace examples {

// A cloud with an upward arrow, drawn for this page.
inline const QByteArray kCloudUpload =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 24 24\" fill=\"none\" stroke=\"#000\" "
    "stroke-width=\"1.6\" stroke-linecap=\"round\" stroke-linejoin=\"round\">"
    "<path d=\"M7.5 18.5H7a4.5 4.5 0 0 1-.6-8.96 6 6 0 0 1 11.5 1.2A3.9 3.9 0 0 1 17 18.5h-.5\"/>"
    "<path d=\"M12 20.5v-8\"/><path d=\"m8.8 15.2 3.2-3.2 3.2 3.2\"/></svg>";

struct ProcessLikePageOptions {
  // 0: idle (chooser and drop zone enabled); more: busy, with this many left.
  int remaining = 0;
  // Has to be spelled like a name in the model table below, since it is compared as the
  // drop-down's value, not as its label.
  QString selectedModel = QStringLiteral("isnet-general-use");
  std::function<void(const QString&)> onModelChanged;
};

// Zero and one have their own wording; other counts take the plural, so 7 gives "7 Images left to
// process...".
inline QString statusText(int remaining) {
  if (remaining == 0) return QStringLiteral("Drop images here");
  if (remaining == 1) return QStringLiteral("1 Image left to process...");
  return QStringLiteral("%1 Images left to process...").arg(remaining);
}

inline toolkit::WidgetRef processLikePage(toolkit::BuildContext& context,
                                          const ProcessLikePageOptions& options) {
  using namespace toolkit;
  const ThemeData& theme = Theme::of(context);
  const bool idle = options.remaining == 0;

  // Built on the first call and kept for later ones. The pairs hold pointers to string literals,
  // which stay valid for the whole run.
  static const std::vector<std::pair<const char*, const char*>> models = {
      {"u2net", "A pre-trained model for general use cases."},
      {"u2netp", "A lightweight version of u2net model."},
      {"u2net_human_seg", "A pre-trained model for human segmentation."},
      {"u2net_cloth_seg", "A pre-trained model for Cloths Parsing from human portrait."},
      {"silueta", "Same as u2net but the size is reduced to 43Mb."},
      {"isnet-general-use", "A new pre-trained model for general use cases."},
      {"isnet-anime", "A high-accuracy segmentation for anime characters."}};
  std::vector<DropdownMenuItem<QString>> items;
  for (const auto& [name, description] : models) {
    // Both places are filled in one step, giving for example "silueta: Same as u2net but the size
    // is reduced to 43Mb.".
    const QString label =
        QStringLiteral("%1: %2").arg(QLatin1String(name), QLatin1String(description));
    // The value is the bare name, so onModelChanged is typed to receive "u2net" and not the long
    // label. The label is given twice, as the widget to show and as plain text.
    items.push_back({QLatin1String(name), std::make_shared<Text>(label), label});
  }
  // One border serves as both border and enabledBorder, so the frame looks the same whichever of
  // the two is used.
  const InputBorder frame = InputBorder::outline(
      BorderSide{.color = theme.colorScheme.outline, .width = 1}, BorderRadius::circular(5));
  // While busy, the drop-down gets an empty function in place of the caller's, so a choice can't
  // reach the caller in the middle of a run.
  WidgetRef chooser = std::make_shared<Padding>(
      EdgeInsets::all(20),
      std::make_shared<InputDecorator>(
          InputDecoration{
              .labelText = QStringLiteral("AI Model"), .border = frame, .enabledBorder = frame},
          std::make_shared<DropdownButton<QString>>(DropdownButtonOptions<QString>{
              .items = items,
              .value = options.selectedModel,
              .onChanged = idle ? options.onModelChanged : std::function<void(const QString&)>(),
              .underline = false})));

  const Color white = Colors::white;
  // Blue when idle and opaque grey when busy, in step with the enabled flag of the drop target
  // below.
  BoxDecoration zone{.color = idle ? Colors::blue : Color(0xFF9E9E9E),
                     .borderRadius = BorderRadius::circular(10)};
  // Only the enabled flag is set here, with no handler for dropped files. The drawing is white at
  // 40 percent when idle and full white when busy, while the status text stays full white in both.
  WidgetRef dropZone = std::make_shared<DropTarget>(
      DropTargetOptions{.enabled = idle},
      std::make_shared<Container>(
          ContainerOptions{.decoration = zone},
          std::make_shared<Column>(
              std::vector<WidgetRef>{
                  std::make_shared<SvgPicture>(kCloudUpload, 320.0,
                                               idle ? white.withOpacity(0.4) : white),
                  std::make_shared<Padding>(
                      EdgeInsets::only(0, 0, 0, 20),
                      std::make_shared<Text>(statusText(options.remaining),
                                             TextOptions{.style = TextStyle{.color = white}}))},
              FlexOptions{.mainAxisSize = MainAxisSize::min})));

  // The circle shape together with the equal width and height of 32 below makes a round badge;
  // unequal sides would not fill with a circle.
  BoxDecoration badge{.color = theme.colorScheme.primary, .shape = BoxShape::circle};
  WidgetRef title = std::make_shared<Row>(
      std::vector<WidgetRef>{
          std::make_shared<Container>(
              ContainerOptions{.alignment = Alignment::center(),
                               .decoration = badge,
                               .width = 32.0,
                               .height = 32.0},
              std::make_shared<Text>(
                  QStringLiteral("Z"),
                  TextOptions{.style = TextStyle{.color = theme.colorScheme.onPrimary}})),
          std::make_shared<SizedBox>(20.0, 0.0),
          std::make_shared<Text>(QStringLiteral("A working page"))},
      FlexOptions{.mainAxisSize = MainAxisSize::min});
  // The sun is a text character, so a font that has it is named instead of relying on an icon
  // font.
  const IconData sun{U'\u2600', QStringLiteral("DejaVu Sans")};
  // The empty tap handler gives the ink well something to call, so it acts as a button although a
  // tap changes nothing. The 8 pixels inside it enlarge the area around the icon.
  WidgetRef action = std::make_shared<Padding>(
      EdgeInsets::only(0, 0, 12, 0),
      std::make_shared<InkWell>(
          InkWellOptions{.onTap = [] {}, .circular = true},
          std::make_shared<Padding>(EdgeInsets::all(8), std::make_shared<Icon>(sun))));

  // The column shrinks to its children, so Center can place the whole group in the middle. The
  // last box adds 20 pixels below the zone, matching the padding around the chooser.
  return std::make_shared<Scaffold>(ScaffoldOptions{
      .appBar = std::make_shared<AppBar>(AppBarOptions{.title = title, .actions = {action}}),
      .body = std::make_shared<Center>(std::make_shared<Column>(
          std::vector<WidgetRef>{chooser, dropZone, std::make_shared<SizedBox>(std::nullopt, 20.0)},
          FlexOptions{.mainAxisAlignment = MainAxisAlignment::center,
                      .mainAxisSize = MainAxisSize::min}))});
}

}  // namespace examples
