#pragma once

#include <QImage>
#include <QString>
#include <optional>
#include <unordered_map>
#include <vector>

#include "app/src/results/cutout_doubt.h"

// One model's result of a photo: its cut-out or why it got none.
struct ModelResult {
  QString model;
  // Empty when the photo got none.
  QString cutout;
  std::optional<QString> failure;
  QImage cutoutThumbnail;
  bool cutoutRead = false;
  CutoutDoubt doubt = CutoutDoubt::none;
};

// One photo of a run as the results grid shows it, with the result it shows
// and those of the other models tried on it.
struct GridEntry {
  // Unique among the entries ever added to its GridResults.
  quint64 id = 0;
  // The photo's place in its run's list: the tiles of a run stand in that
  // order, whichever photo ended first.
  qsizetype place = 0;
  QString photo;
  // The cut-out; empty when the photo got none.
  QString cutout;
  QString model;
  // Why the photo did not get its whole result; unset when it did.
  std::optional<QString> failure;
  // Small images, empty until made.
  QImage cutoutThumbnail;
  QImage photoThumbnail;
  // The cut-out was looked at: its thumbnail is made, or it could not be read.
  bool cutoutRead = false;
  // The same for the photo.
  bool photoRead = false;
  CutoutDoubt doubt = CutoutDoubt::none;
  // The tile shows the photo in place of the cut-out.
  bool showingPhoto = false;
  // Counts the changes: a tile made for an older one is stale.
  int version = 0;
  // The results of the other models tried on the photo, one a model; the
  // fields above hold the one shown.
  std::vector<ModelResult> otherResults;

  bool failed() const { return failure.has_value(); }
  bool doubtful() const { return doubt != CutoutDoubt::none; }
  // Shows `result`; the one shown so far joins the others, and an earlier
  // result of the same model goes. The cut-out, not the photo, shows.
  void show(ModelResult result);
  // Shows the kept result of `model`; false when there is none.
  bool switchTo(const QString& model);
  // The thumbnail and judgement of cut-out `cutout`, to the result that has
  // it (shown or kept): false when none has.
  bool takeThumbnail(const QString& cutout, QImage image, CutoutDoubt doubt);

 private:
  ModelResult takeShown();
  void putShown(ModelResult result);
};

// The results of every run since the window opened, newest run first and,
// within a run, in the order of their places (GridEntry::place), entries of
// one place in the order added. Main thread only.
class GridResults {
 public:
  // Entries added from now on belong to a run of their own, shown first.
  void startRun();
  // Into the current run (one is started if none was); returns its id.
  quint64 add(GridEntry entry);
  void clear();

  int count() const { return count_; }
  bool empty() const { return count_ == 0; }
  // The entry at grid position `index` in [0, count()).
  const GridEntry& at(int index) const;
  // Null when no entry has `id` (it was cleared).
  GridEntry* find(quint64 id);
  // Among the current run's entries.
  int doubtfulInLastRun() const;

 private:
  struct Place {
    std::size_t run;
    std::size_t at;
  };
  // Oldest run first.
  std::vector<std::vector<GridEntry>> runs_;
  std::unordered_map<quint64, Place> places_;
  quint64 nextId_ = 1;
  int count_ = 0;
};
