#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>

#include "app/src/process/photo_outcome.h"
#include "app/src/results/grid_results.h"
#include "app/src/results/result_tiles.h"
#include "app/src/results/thumbnail_maker.h"
#include "toolkit/material/color_scheme.h"
#include "toolkit/widgets/element.h"

// A try of one model on one tile.
struct TileTry {
  quint64 tile = 0;
  QString model;
};

// What the results controller asks of the screen that shows the grid. Each
// may be empty.
struct ResultsHooks {
  // The grid's data changed (an entry came or changed, a thumbnail was made,
  // everything went): the screen is drawn again.
  std::function<void()> onChanged;
  // A tile's "Try another model": the screen runs the tile's photo with
  // `model`, as it runs a drop.
  std::function<void(quint64 tile, const QString& model)> tryModel;
};

// The results grid's data and what is made of it: the entries of every run
// (GridResults), their thumbnails, made on the maker's workers and handed
// back to the entry and image they were asked for, and their tiles
// (ResultTiles). Main thread only; nothing is handed over once it is gone.
class ResultsController {
 public:
  explicit ResultsController(ResultsHooks hooks);
  ResultsController(const ResultsController&) = delete;
  ResultsController& operator=(const ResultsController&) = delete;

  int count() const { return grid_.count(); }
  bool empty() const { return grid_.empty(); }
  // The entry at grid position `index` in [0, count()) (std::out_of_range
  // otherwise).
  const GridEntry& at(int index) const { return grid_.at(index); }
  // Null when no entry has `id` (it was cleared).
  const GridEntry* find(quint64 id) const { return grid_.find(id); }

  // The entries added from now on belong to a run of their own, shown first.
  void startRun();
  // A run's photo was collected with `model`: its entry joins the grid at
  // `place` (the photo's place in its run's list), and its cut-out is made
  // small and judged. Returns the entry's id.
  quint64 addCollected(const PhotoOutcome& outcome, const QString& model, qsizetype place);
  // The result of a try on `tried`: its tile shows it and keeps its earlier
  // ones. False (and nothing changes) when the tile is gone.
  bool showTried(const TileTry& tried, const PhotoOutcome& outcome);
  // The tile shows its photo in place of the cut-out, or back; the photo is
  // made small the first time.
  void togglePhoto(quint64 id);
  // The tile shows its kept result of `model`.
  void showResultOf(quint64 id, const QString& model);
  // Empties the grid (the files stay); thumbnails still to come land nowhere.
  void clear();

  // The doubtful cut-outs of the last run: of the newest run's entries, or
  // with `tried`, that tile's when it still shows the tried model's.
  int doubtfulOf(const std::optional<TileTry>& tried) const;

  // The tile of the entry at `index`, made again only when the entry changed.
  toolkit::WidgetRef tileAt(const toolkit::ColorScheme& colors, int index);
  // Whether the tiles offer to try another model now.
  void allowTrying(bool allowed) { tiles_.allowTrying(allowed); }

 private:
  // Which of an entry's two images a thumbnail is of.
  enum class Image { cutout, photo };
  struct Asked {
    quint64 entry = 0;
    Image image = Image::cutout;
  };

  void requestThumbnail(const GridEntry& entry, Image image);
  void thumbnailMade(Thumbnail made);
  void changed() const;
  // The file the tile's actions use: its cut-out, else (or with `photo`) the photo.
  std::function<void(quint64)> onFileOf(void (*action)(const QString&), bool photo);

  ResultsHooks hooks_;
  GridResults grid_;
  ResultTiles tiles_;
  // The thumbnails asked for, by the maker's request id.
  std::unordered_map<quint64, Asked> asked_;
  quint64 nextRequest_ = 1;
  // Last: it goes first, so that nothing is handed to what has gone.
  std::unique_ptr<ThumbnailMaker> thumbnails_;
};
