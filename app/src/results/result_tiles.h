#pragma once

#include <QString>
#include <functional>
#include <unordered_map>
#include <vector>

#include "app/src/results/grid_results.h"
#include "toolkit/material/color_scheme.h"
#include "toolkit/material/context_menu_area.h"
#include "toolkit/widgets/element.h"

// What a tile does, by its entry's id. Each may be empty.
struct ResultTileActions {
  // A click or Enter: the cut-out (the photo when it has none) in the
  // desktop's viewer.
  std::function<void(quint64 id)> open;
  // Space or "Show photo": the tile switches between cut-out and photo.
  std::function<void(quint64 id)> togglePhoto;
  std::function<void(quint64 id)> showInFolder;
  std::function<void(quint64 id)> openPhoto;
  std::function<void(quint64 id)> copyPath;
  // "Try another model": runs the tile's photo with `model`.
  std::function<void(quint64 id, const QString& model)> tryModel;
  // The tile shows its kept result of `model`.
  std::function<void(quint64 id, const QString& model)> showResult;
};

// The tiles of the results grid: the cut-out on a checkerboard (or the
// photo), the photo's name, and a mark for a failed or doubtful one. A tile
// is made again only when its entry changed or the colours did, so that a
// grid rebuilt as results arrive leaves the tiles it has alone. Main thread
// only.
class ResultTiles {
 public:
  // A tile's size in the grid, logical pixels.
  static constexpr double kHeight = 136;
  static constexpr double kMaxWidth = 176;

  explicit ResultTiles(ResultTileActions actions) : actions_(std::move(actions)) {}

  toolkit::WidgetRef tileOf(const toolkit::ColorScheme& colors, const GridEntry& entry);
  // The menu of `entry`'s tile.
  std::vector<toolkit::ContextMenuItem> menuOf(const GridEntry& entry) const;
  // The line under the name: "Failed" (the reason is in the picture's place), the doubt, "Photo"
  // while the photo shows, else the model.
  static QString markOf(const GridEntry& entry);
  void forgetAll() { made_.clear(); }
  // Whether the menus offer to try another model now (not while a run is
  // busy); the tiles are made again when it changes.
  void allowTrying(bool allowed);

 private:
  toolkit::WidgetRef make(const toolkit::ColorScheme& colors, const GridEntry& entry) const;
  toolkit::WidgetRef picture(const toolkit::ColorScheme& colors, const GridEntry& entry) const;
  std::vector<toolkit::ContextMenuItem> modelEntries(const GridEntry& entry) const;

  struct Made {
    int version = 0;
    toolkit::WidgetRef tile;
  };
  ResultTileActions actions_;
  toolkit::ColorScheme colors_;
  bool tryingAllowed_ = true;
  std::unordered_map<quint64, Made> made_;
};
