#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <utility>

#include "app/core/zr_formatters_mixin.h"
#include "app/src/batch/left_out.h"
#include "app/src/pages/results_controller.h"
#include "app/src/pages/run_controller.h"
#include "app/src/pages/run_report.h"
#include "app/src/warm/warm_tools.h"
#include "toolkit/material/color_scheme.h"
#include "toolkit/material/drop_target.h"
#include "toolkit/plugins/window_manager.h"
#include "toolkit/widgets/element.h"
#include "toolkit/widgets/stateful_widget.h"

// The working screen: a model chooser and a drop zone for photos, which shows
// how many photos are left while a batch runs. Main thread only.
class ProcessPage final : public toolkit::StatefulWidget {
 public:
  // `warm`: the warm workers and kept exiftools its runs use, the
  // application's (a page made without them has its own).
  explicit ProcessPage(QString title, std::shared_ptr<WarmTools> warm = nullptr,
                       toolkit::KeyRef key = nullptr)
      : StatefulWidget(std::move(key)),
        title(std::move(title)),
        warm(warm ? std::move(warm) : std::make_shared<WarmTools>()) {}
  std::unique_ptr<toolkit::State> createState() const override;

  // Shown in the app bar, and picks the badge's colour.
  const QString title;
  const std::shared_ptr<WarmTools> warm;
};

class ProcessPageState final : public toolkit::StateOf<ProcessPage>, public ZRFormattersMixin {
 public:
  // Guards the window's closing while photos run, and listens for the host's
  // open requests (paths given to the program, the File menu's "add"
  // commands) while the page lives.
  void initState() override;
  toolkit::WidgetRef build(toolkit::BuildContext& context) override;

  // The chooser's change handler: takes `value`, or keeps the model when absent.
  void ON_ModelChanged(const std::optional<QString>& value);
  void ON_DragEntered();
  void ON_DragExited();
  // One drop: takes its photos for a run, shows their number and starts
  // a run without waiting for it. Nothing of the drop is lost to its spelling.
  // The last run's outcome goes.
  void ON_DragDone(const QStringList& dropped);
  // Files were dragged over the zone or the grid while busy and refused: the
  // line under the zone says why until the run ends.
  void ON_DragRefused();
  // The window is asked to close: at once when no photo runs (a folder walk
  // under way ends); while photos run, the page asks first ("Keep working" /
  // "Stop and quit") and refuses for now.
  bool ON_CloseRequested();
  // The program is ended from outside (a signal): as "Stop and quit", without
  // asking; a folder walk under way ends too.
  void ON_EndedFromOutside();
  void ON_KeepWorking();
  // Ends the running photos' tools, lets the run tidy up, then closes the window.
  void ON_StopAndQuit();
  // "Stop" (or Esc on the zone) while busy: ends the run's tools, which
  // remove what they half wrote, and starts no further photo; what is done
  // stays, and the outcome tells how many were stopped. During a folder walk,
  // ends the walk and starts nothing.
  void ON_Stop();
  void ON_ShowFailures(bool shown);
  // The results grid in place of the drop zone, or the zone back.
  void ON_ShowResults(bool shown);
  // Empties the grid (the files stay).
  void ON_ClearResults();
  // A run's photo was collected: its tile joins the grid at `place` (the
  // photo's place in its run's list), and its cut-out is made small and
  // judged on a worker.
  void ON_ResultCollected(const PhotoOutcome& outcome, const QString& model, qsizetype place);
  // The result of a try on tile `id` (GridResults' id) with `model`: the tile
  // shows it and keeps its earlier ones. Dropped when the tile is gone.
  void ON_TriedResult(quint64 id, const PhotoOutcome& outcome, const QString& model);
  // The tile shows its photo in place of the cut-out, or back.
  void ON_TogglePhoto(quint64 id);
  // Runs the photo of tile `id` with `model` as a drop's photos run, its
  // result going to that tile; the chooser keeps its model. Refused while a
  // run is busy, as a drop is.
  void ON_TryModel(quint64 id, const QString& model);
  // Tile `id` shows its kept result of `model`.
  void ON_ShowModelResult(quint64 id, const QString& model);
  // Opens the last run's result folder in the file manager; after a run over
  // several folders, the folder that holds them all.
  void ON_OpenResultFolder();
  // Puts the last run's failed photos and reasons on the clipboard.
  void ON_CopyFailures();
  // Plain paths chosen or given (files and folders): taken like a drop, by the
  // one rule of which paths are photos (collectPhotos). Refused while a run is
  // busy, as a drop is. Paths whose names are photos' names are counted at
  // once, without asking the disk; any other path (it may be a folder) is
  // looked at on a worker thread, the page counting as busy meanwhile, and the
  // run starts when that walk ends.
  void ON_PathsGiven(const QStringList& paths);
  // Open the desktop's file chooser (several photos, with an image filter; or
  // one folder) and take what was chosen through ON_PathsGiven. Refused
  // while a run is busy; nothing happens when the user cancels.
  void ON_ChoosePhotos();
  void ON_ChooseFolder();
  // The batch run over `photos` with `selectedModel`, their results going to
  // new tiles; `leftOut` is told with its outcome. Keeps going if the page
  // goes away, and then no longer touches it. Never fails.
  void doProcess(QList<toolkit::File> photos, QList<LeftOut> leftOut = {});
  // True when the path's extension is not that of an image.
  static bool notAllowedExtension(const QString& path);

  QString selectedModel = QStringLiteral("isnet-general-use");
  bool isDragging = false;
  // Photos queued plus jobs running.
  int remainingCount = 0;
  // Dropped or given folders are being walked for their photos.
  bool walkingFolders = false;
  // How the last run went; shown until the next drop.
  std::optional<RunReport> lastRun;
  // The model the run fetches with its first photo; empty when none is fetched.
  QString fetchingModel;
  // The run's first photos wait for rembg's workers to start.
  bool startingTools = false;
  // "Stop" was asked; the run is ending its tools.
  bool stopping = false;
  // A drag came while busy and was refused; told until the run ends.
  bool dragRefused = false;
  bool showingFailures = false;
  bool showingResults = false;
  // Every run's photos since the page opened, until "Clear": the grid's
  // data, its thumbnails and tiles.
  ResultsController results{ResultsHooks{
      .onChanged = [this] { ON_ResultsChanged(); },
      .tryModel = [this](quint64 id, const QString& model) { ON_TryModel(id, model); }}};
  // Quitting waits for an answer, or (quitting) for the stopped run to end.
  bool askingToQuit = false;
  bool quitting = false;

 private:
  // What the run controller tells, each on the screen.
  void ON_LookingThrough(int counted);
  void ON_RunStarted(int photos, const RunTarget& target);
  // The zone turns busy with `count` photos, walking folders or not; the
  // last outcome and try go. Inside setState.
  void becomeBusy(bool walking, int count);
  void ON_RunEnded(RunReport report);
  // The grid's data changed: the last run's doubtful count follows it.
  void ON_ResultsChanged();
  RunEvents runEvents();
  // No run is busy and no folder is being walked: drops and choosers are taken.
  bool isIdle() const;
  toolkit::WidgetRef buildModelChooser();
  toolkit::WidgetRef buildDropZone();
  toolkit::WidgetRef buildUnderZone(const toolkit::ColorScheme& colors);
  toolkit::WidgetRef buildResults(const toolkit::ColorScheme& colors);
  toolkit::DropTargetOptions dropOptions();
  QString zoneStatus() const;

  // The tile and model the last (or running) run tried; unset after a drop's run.
  std::optional<TileTry> lastTry_;
  toolkit::CloseGuard closeGuard_;
  // Made in initState; its runs tell the page nothing once it is gone.
  std::unique_ptr<RunController> runs_;
};
