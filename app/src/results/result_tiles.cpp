#include "app/src/results/result_tiles.h"

#include <QFileInfo>
#include <algorithm>

#include "app/src/batch/process_models.h"
#include "toolkit/material/basic_boxes.h"
#include "toolkit/material/container.h"
#include "toolkit/material/flex.h"
#include "toolkit/material/ink_well.h"
#include "toolkit/material/raw_image.h"
#include "toolkit/material/text.h"

using toolkit::WidgetRef;

namespace {

constexpr double kPadding = 6;
constexpr double kPictureHeight = 84;
constexpr double kRadius = 8;
// The board under a cut-out: light and neutral in both modes, as image
// editors draw it, so that a dark subject shows as well as a light one.
constexpr toolkit::Color kBoardLight(0xFFFFFFFFu);
constexpr toolkit::Color kBoardDark(0xFFD0D0D0u);

WidgetRef line(const QString& value, toolkit::TextStyle style) {
  return std::make_shared<toolkit::Text>(value,
                                         toolkit::TextOptions{.style = style, .softWrap = false});
}

WidgetRef centred(const QString& value, toolkit::TextStyle style) {
  return std::make_shared<toolkit::Center>(std::make_shared<toolkit::Text>(
      value, toolkit::TextOptions{
                 .style = style, .textAlign = toolkit::TextAlign::center, .softWrap = true}));
}

}  // namespace

WidgetRef ResultTiles::tileOf(const toolkit::ColorScheme& colors, const GridEntry& entry) {
  if (!(colors == colors_)) {
    made_.clear();
    colors_ = colors;
  }
  Made& made = made_[entry.id()];
  if (!made.tile || made.version != entry.version()) made = {entry.version(), make(colors, entry)};
  return made.tile;
}

QString ResultTiles::markOf(const GridEntry& entry) {
  // The reason is in the picture's place, where it has room.
  if (entry.failed()) return QStringLiteral("Failed");
  if (entry.showingPhoto()) return QStringLiteral("Photo");
  if (entry.doubtful()) return CutoutDoubts::text(entry.doubt());
  return entry.model();
}

std::vector<toolkit::ContextMenuItem> ResultTiles::menuOf(const GridEntry& entry) const {
  const quint64 id = entry.id();
  const auto bound = [id](const std::function<void(quint64)>& action) -> std::function<void()> {
    if (!action) return {};
    return [action, id] { action(id); };
  };
  const bool hasCutout = !entry.cutout().isEmpty();
  std::vector<toolkit::ContextMenuItem> items{
      {.label = QStringLiteral("Show in folder"), .onSelected = bound(actions_.showInFolder)},
      {.label = QStringLiteral("Open photo"), .onSelected = bound(actions_.openPhoto)},
      {.label = QStringLiteral("Copy path"), .onSelected = bound(actions_.copyPath)},
      {.label = QStringLiteral("Show photo"),
       .onSelected = hasCutout ? bound(actions_.togglePhoto) : std::function<void()>(),
       .checked = entry.showingPhoto()}};
  for (toolkit::ContextMenuItem& item : modelEntries(entry)) items.push_back(std::move(item));
  return items;
}

std::vector<toolkit::ContextMenuItem> ResultTiles::modelEntries(const GridEntry& entry) const {
  const quint64 id = entry.id();
  // The other models in the chooser's order, each disabled while trying is not allowed.
  std::vector<toolkit::ContextMenuItem> others;
  std::vector<toolkit::ContextMenuItem> switches;
  for (const auto& [model, description] : processModels()) {
    if (model == entry.model()) continue;
    toolkit::ContextMenuItem tryIt{.label = model};
    if (actions_.tryModel && tryingAllowed_)
      tryIt.onSelected = [action = actions_.tryModel, id, model] { action(id, model); };
    others.push_back(std::move(tryIt));
    if (!entry.hasResultOf(model)) continue;
    toolkit::ContextMenuItem showIt{.label = QStringLiteral("Show %1's result").arg(model)};
    if (actions_.showResult)
      showIt.onSelected = [action = actions_.showResult, id, model] { action(id, model); };
    switches.push_back(std::move(showIt));
  }
  std::vector<toolkit::ContextMenuItem> items{
      {.label = QStringLiteral("Try another model"), .children = std::move(others)}};
  for (toolkit::ContextMenuItem& item : switches) items.push_back(std::move(item));
  return items;
}

void ResultTiles::allowTrying(bool allowed) {
  if (allowed == tryingAllowed_) return;
  tryingAllowed_ = allowed;
  // The finished tiles hold menus with the old handlers, and no entry's version changes here, so
  // they have to go.
  made_.clear();
}

WidgetRef ResultTiles::picture(const toolkit::ColorScheme& colors, const GridEntry& entry) const {
  const toolkit::TextStyle faint{.color = colors.onSurfaceVariant, .fontSize = 11};
  if (entry.showingPhoto()) {
    if (entry.photoThumbnail().isNull()) {
      return centred(
          entry.photoRead() ? QStringLiteral("The photo cannot be read") : QStringLiteral("…"),
          faint);
    }
    return std::make_shared<toolkit::RawImage>(
        toolkit::RawImageOptions{.image = entry.photoThumbnail()});
  }
  if (!entry.cutoutThumbnail().isNull()) {
    return std::make_shared<toolkit::RawImage>(toolkit::RawImageOptions{
        .image = entry.cutoutThumbnail(),
        .checkerboard =
            toolkit::Checkerboard{.light = kBoardLight, .dark = kBoardDark, .cell = 6}});
  }
  if (entry.cutout().isEmpty()) return centred(entry.failure().value_or(QString()), faint);
  if (entry.cutoutRead()) return centred(QStringLiteral("The cut-out cannot be read"), faint);
  return centred(QStringLiteral("…"), faint);
}

WidgetRef ResultTiles::make(const toolkit::ColorScheme& colors, const GridEntry& entry) const {
  const quint64 id = entry.id();
  const bool marked = entry.failed() || (entry.doubtful() && !entry.showingPhoto());
  // A failed and a doubtful tile ask alike for a look: their words differ.
  const toolkit::Color markColor = colors.error;
  toolkit::BoxDecoration decoration;
  decoration.color = colors.surfaceContainerHighest;
  decoration.borderRadius = toolkit::BorderRadius::circular(kRadius);
  if (marked)
    decoration.border = toolkit::Border::all(toolkit::BorderSide{.color = markColor, .width = 2});
  auto body = std::make_shared<toolkit::Container>(
      toolkit::ContainerOptions{.padding = toolkit::EdgeInsets::all(kPadding),
                                .decoration = decoration},
      std::make_shared<toolkit::Column>(
          std::vector<WidgetRef>{
              std::make_shared<toolkit::SizedBox>(std::nullopt, kPictureHeight,
                                                  picture(colors, entry)),
              std::make_shared<toolkit::SizedBox>(0.0, 4.0),
              line(QFileInfo(entry.photo()).fileName(),
                   {.color = colors.onSurface, .fontSize = 12}),
              line(markOf(entry),
                   {.color = marked ? markColor : colors.onSurfaceVariant,
                    .fontSize = 10,
                    .fontWeight = marked ? toolkit::FontWeight::w600 : toolkit::FontWeight::w400})},
          toolkit::FlexOptions{.crossAxisAlignment = toolkit::CrossAxisAlignment::stretch}));
  toolkit::InkWellOptions tap{.borderRadius = toolkit::BorderRadius::circular(kRadius)};
  // The tile has room for part of a long reason: all of it on hover and focus.
  if (entry.failure())
    tap.tooltip = QFileInfo(entry.photo()).fileName() + QStringLiteral(": ") + *entry.failure();
  if (actions_.open) tap.onTap = [open = actions_.open, id] { open(id); };
  if (actions_.togglePhoto && !entry.cutout().isEmpty())
    tap.onSpace = [toggle = actions_.togglePhoto, id] { toggle(id); };
  return std::make_shared<toolkit::ContextMenuArea>(
      toolkit::ContextMenuOptions{.items = menuOf(entry)},
      std::make_shared<toolkit::InkWell>(std::move(tap), body));
}
