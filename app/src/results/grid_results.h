#pragma once

#include <QImage>
#include <QString>
#include <optional>
#include <unordered_map>
#include <vector>

#include "app/src/results/cutout_doubt.h"

// One model's result of a photo: its cut-out or why it got none, and what
// was made of the cut-out.
struct ModelResult {
  QString model;
  // Empty when the photo got none.
  QString cutout;
  std::optional<QString> failure;
  QImage cutoutThumbnail;
  bool cutoutRead = false;
  CutoutDoubt doubt = CutoutDoubt::none;
};

// One photo of a run as the results grid shows it: every model's result of
// it, one a model, and which of them shows. It changes only through its
// methods, each of which counts the change its tile must show (version), so
// that no caller can forget to.
class GridEntry {
 public:
  // The photo at `place` in its run's list (the tiles of a run stand in that
  // order, whichever photo ended first), with its first model's result.
  GridEntry(qsizetype place, QString photo, ModelResult first);

  // Unique among the entries ever added to its GridResults; 0 before.
  quint64 id() const { return id_; }
  qsizetype place() const { return place_; }
  const QString& photo() const { return photo_; }

  // The result shown and its parts.
  const ModelResult& shown() const { return results_[shown_]; }
  const QString& model() const { return shown().model; }
  // Empty when the photo got none.
  const QString& cutout() const { return shown().cutout; }
  // Why the photo did not get its whole result; unset when it did.
  const std::optional<QString>& failure() const { return shown().failure; }
  // Empty until made.
  const QImage& cutoutThumbnail() const { return shown().cutoutThumbnail; }
  // The cut-out was looked at: its thumbnail is made, or it could not be read.
  bool cutoutRead() const { return shown().cutoutRead; }
  CutoutDoubt doubt() const { return shown().doubt; }
  // Every model's result, in the order first tried; shown() among them.
  const std::vector<ModelResult>& results() const { return results_; }
  // Whether `model` has a result here.
  bool hasResultOf(const QString& model) const;

  // The photo's small image, empty until made, and whether it was looked at.
  const QImage& photoThumbnail() const { return photoThumbnail_; }
  bool photoRead() const { return photoRead_; }
  // The tile shows the photo in place of the cut-out.
  bool showingPhoto() const { return showingPhoto_; }
  // Counts the changes: a tile made for an older one is stale.
  int version() const { return version_; }

  bool failed() const { return failure().has_value(); }
  bool doubtful() const { return doubt() != CutoutDoubt::none; }

  // Shows `result`; an earlier result of the same model goes. The cut-out,
  // not the photo, shows.
  void show(ModelResult result);
  // Shows the kept result of `model`; false when there is none.
  bool switchTo(const QString& model);
  // The thumbnail and judgement of cut-out `cutout`, to the result that has
  // it (shown or kept): false when none has.
  bool takeThumbnail(const QString& cutout, QImage image, CutoutDoubt doubt);
  // The photo's thumbnail (empty: it could not be read).
  void takePhotoThumbnail(QImage image);
  // Between cut-out and photo; false (and nothing changes) when there is no
  // cut-out to show.
  bool togglePhoto();

 private:
  friend class GridResults;

  quint64 id_ = 0;
  qsizetype place_ = 0;
  QString photo_;
  std::vector<ModelResult> results_;
  std::size_t shown_ = 0;
  QImage photoThumbnail_;
  bool photoRead_ = false;
  bool showingPhoto_ = false;
  int version_ = 0;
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
  const GridEntry* find(quint64 id) const;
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
