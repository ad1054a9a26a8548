// The working screen under load, on a real page shown offscreen, with real
// drops, real workers and real child processes. Prints these figures last:
//
//   batch ratio app/xargs    N photos dropped on the page (stand-ins of rembg
//                            and exiftool whose cost is a sleep), 4 at once,
//                            against xargs -P 4 running the same commands,
//                            same run;
//   cli batch ratio          the same photos in a folder given to
//     cutwell/xargs          `cutwell --model --jobs 4`, the program started
//                            as a user starts it, against the same xargs run;
//   max main-thread stall    the largest lateness of a 0 ms timer re-armed on
//                            the main thread during a batch of fast fake tools;
//   drop intake              one ON_DragDone call with 10,000 file URLs.
//
// The model's file is in place, as after its first use, so every run takes
// its photos 4 at once from the start; 4 on every machine, so that 2 cores
// and 16 measure the same thing. Where the machine's own bound (a third of
// its processors) differs, both batches run again at it, as information.
//
//   build/bench/batch_bench [--photos N] [--stall-photos N] [--intake-paths N]
//                           [--tool-ms MS] [--intake-runs R]
//
// The tools' and the runner's console lines go to <work>/console.log.
#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

#include "app/src/batch/batch_bound.h"
#include "app/src/batch/batch_runner.h"
#include "app/src/pages/drop_intake.h"
#include "app/tools/services/remove_background_service.h"
#include "bench/batch_bench_page.h"
#include "toolkit/foundation/application.h"

namespace {

using Clock = std::chrono::steady_clock;
const QString kModel = QStringLiteral("isnet-general-use");
// Photos at once in the figures with targets, on every machine.
constexpr int kBound = 4;

double msSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Options {
  int photos = 300;
  int stallPhotos = 1000;
  int intakePaths = 10000;
  int intakeRuns = 5;
  int toolMs = 30;
};

Options parse(const QStringList& args) {
  Options options;
  for (qsizetype i = 1; i + 1 < args.size(); i += 2) {
    const int value = std::max(1, args[i + 1].toInt());
    if (args[i] == QStringLiteral("--photos")) options.photos = value;
    if (args[i] == QStringLiteral("--stall-photos")) options.stallPhotos = value;
    if (args[i] == QStringLiteral("--intake-paths")) options.intakePaths = value;
    if (args[i] == QStringLiteral("--intake-runs")) options.intakeRuns = value;
    if (args[i] == QStringLiteral("--tool-ms")) options.toolMs = value;
  }
  return options;
}

[[noreturn]] void fail(const QString& why) {
  std::fprintf(stderr, "batch_bench: %s\n", qPrintable(why));
  std::exit(1);
}

// Runs a program to its end; its output is thrown away. Returns its exit code.
int runQuietly(const QString& program, const QStringList& args, const QString& input = {}) {
  QProcess process;
  process.setStandardOutputFile(QProcess::nullDevice());
  if (!input.isEmpty()) process.setStandardInputFile(input);
  process.start(program, args);
  if (!process.waitForFinished(-1)) fail(program + QStringLiteral(" did not run"));
  return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

// `count` copies of one small JPEG in `folder`; their paths.
QStringList makePhotos(const QString& folder, int count) {
  QDir().mkpath(folder);
  const QString first = folder + QStringLiteral("/photo 0000.jpg");
  QFile file(first);
  if (!file.open(QIODevice::WriteOnly) || file.write(BenchPage::tinyJpeg()) < 0) fail(first);
  file.close();
  QStringList paths{first};
  for (int i = 1; i < count; ++i) {
    paths << folder + QStringLiteral("/photo %1.jpg").arg(i, 4, 10, QLatin1Char('0'));
    if (!QFile::copy(first, paths.last())) fail(paths.last());
  }
  return paths;
}

// Whether every photo has its result in its model folder, and no copy's
// backup is left beside one.
bool resultsComplete(const QStringList& photos) {
  for (const QString& photo : photos) {
    const QFileInfo info(photo);
    const QString result = info.path() + QLatin1Char('/') + kModel + QLatin1Char('/') +
                           info.completeBaseName() + QStringLiteral(".png");
    if (!QFileInfo(result).isFile() || QFileInfo::exists(result + QStringLiteral("_original"))) {
      return false;
    }
  }
  return true;
}

// xargs -P `bound` running the page's two commands (and the clean-up of the
// copy's backup) per photo. Milliseconds.
double xargsBatch(const QStringList& photos, int bound, const QString& work) {
  QDir().mkpath(QFileInfo(photos.first()).path() + QLatin1Char('/') + kModel);
  QByteArray list;
  for (const QString& photo : photos) {
    const QFileInfo info(photo);
    list += photo.toUtf8() + '\0' +
            (info.path() + QLatin1Char('/') + kModel + QLatin1Char('/') + info.completeBaseName() +
             QStringLiteral(".png"))
                .toUtf8() +
            '\0';
  }
  const QString input = work + QStringLiteral("/xargs-input");
  QFile file(input);
  if (!file.open(QIODevice::WriteOnly) || file.write(list) < 0) fail(input);
  file.close();
  // The copy as the program runs it for a square result (the tool writes 1x1).
  const QString script =
      QStringLiteral(
          "rembg i -m %1 \"$1\" \"$2\" && exiftool -tagsFromFile \"$1\" -exif -icc_profile \"$2\" "
          "-execute -tagsFromFile \"$1\" '-IFD0:Orientation#<${Orientation#;$_=1}' -IFD1:all= "
          "\"$2\"; rm -f \"$2_original\"")
          .arg(kModel);
  const auto start = Clock::now();
  runQuietly(QStringLiteral("xargs"),
             {QStringLiteral("-0"), QStringLiteral("-n"), QStringLiteral("2"), QStringLiteral("-P"),
              QString::number(bound), QStringLiteral("/bin/sh"), QStringLiteral("-c"), script,
              QStringLiteral("sh")},
             input);
  return msSince(start);
}

QStringList fileUrls(const QStringList& paths) {
  QStringList urls;
  for (const QString& path : paths) urls << QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
  return urls;
}

// A drop of `count` URLs as a desktop sends them: most percent-encoded, some
// written raw, with spaces, "é", "%" and a third that are not images.
QStringList mixedDrop(const QString& folder, int count) {
  static const char* const kNames[] = {"photo %1.jpg", "café %1.JPEG",  "50%off %1.png",
                                       "notes %1.txt", "scan %1.webp",  "clip %1.mov",
                                       "shot_%1.heic", "report %1.pdf", "raw %1.tif"};
  QStringList urls;
  urls.reserve(count);
  for (int i = 0; i < count; ++i) {
    const QString path =
        folder + QLatin1Char('/') + QString::fromUtf8(kNames[i % std::size(kNames)]).arg(i);
    urls << (i % 7 == 0 ? QStringLiteral("file://") + path
                        : QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded));
  }
  return urls;
}

struct BatchFigures {
  int bound = 0;
  double appRatio = 0;
  double cliRatio = 0;
  QString note;
};

// The page and the command line against xargs -P `bound`, each on photos of
// its own under <work>/<tag>-*. The page takes its bound from CUTWELL_JOBS.
BatchFigures batchAgainstXargs(BenchPage& page, const QTemporaryDir& work, const Options& options,
                               int bound, const QString& tag) {
  qputenv("CUTWELL_JOBS", QByteArray::number(bound));
  const QString xargsFolder = work.filePath(tag + QStringLiteral("-xargs"));
  const QString appFolder = work.filePath(tag + QStringLiteral("-app"));
  const QString cliFolder = work.filePath(tag + QStringLiteral("-cli"));
  const QStringList xargsPhotos = makePhotos(xargsFolder, options.photos);
  const QStringList appPhotos = makePhotos(appFolder, options.photos);
  const double xargsMs = xargsBatch(xargsPhotos, bound, work.path());
  const double appMs = page.timedBatch(fileUrls(appPhotos));
  if (!resultsComplete(xargsPhotos)) fail(QStringLiteral("xargs left results out"));
  if (!resultsComplete(appPhotos)) fail(QStringLiteral("the page left results out"));
  // The command line: the whole program, from its start to its exit.
  const QStringList cliPhotos = makePhotos(cliFolder, options.photos);
  const auto cliStart = Clock::now();
  const int cliStatus = runQuietly(QStringLiteral(ZR_CUTWELL),
                                   {QStringLiteral("--model"), kModel, QStringLiteral("--jobs"),
                                    QString::number(bound), cliFolder});
  const double cliMs = msSince(cliStart);
  if (cliStatus != 0 || !resultsComplete(cliPhotos))
    fail(QStringLiteral("cutwell left results out"));
  qputenv("CUTWELL_JOBS", QByteArray::number(kBound));
  BatchFigures figures{.bound = bound, .appRatio = appMs / xargsMs, .cliRatio = cliMs / xargsMs};
  figures.note = QStringLiteral(
                     "batch: %1 photos, bound %2, tool cost %3 ms of sleep; app %4 ms "
                     "(%5 ms/photo), xargs %6 ms (%7 ms/photo), cutwell %8 ms (%9 "
                     "ms/photo)")
                     .arg(options.photos)
                     .arg(bound)
                     .arg(options.toolMs)
                     .arg(appMs, 0, 'f', 0)
                     .arg(appMs / options.photos, 0, 'f', 1)
                     .arg(xargsMs, 0, 'f', 0)
                     .arg(xargsMs / options.photos, 0, 'f', 1)
                     .arg(cliMs, 0, 'f', 0)
                     .arg(cliMs / options.photos, 0, 'f', 1);
  return figures;
}

double median(std::vector<double> samples) {
  std::sort(samples.begin(), samples.end());
  return samples[samples.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  toolkit::Application application(argc, argv);
  const Options options = parse(QCoreApplication::arguments());

  QTemporaryDir work;
  if (!work.isValid()) fail(QStringLiteral("no temporary folder"));
  const QString tool = QCoreApplication::applicationDirPath() + QStringLiteral("/batch_bench_tool");
  // Both tools are the stand-in, whose cost is a sleep: the page, cutwell and
  // xargs run the same commands, and what the machine's processors can do
  // in parallel does not decide.
  QDir().mkpath(work.filePath(QStringLiteral("bin")));
  QFile::link(tool, work.filePath(QStringLiteral("bin/rembg")));
  QFile::link(tool, work.filePath(QStringLiteral("bin/exiftool")));
  qputenv("PATH", work.filePath(QStringLiteral("bin")).toUtf8() + ':' + qgetenv("PATH"));
  qputenv("ZR_BENCH_TOOL_MS", QByteArray::number(options.toolMs));
  // The model's file is there, as after its first use: no photo waits for a fetch.
  const QString models = work.filePath(QStringLiteral("models"));
  QDir().mkpath(models);
  QFile model(models + QLatin1Char('/') + kModel + QStringLiteral(".onnx"));
  if (!model.open(QIODevice::WriteOnly) || model.write("model bytes") < 0) fail(model.fileName());
  model.close();
  qputenv("U2NET_HOME", QFile::encodeName(models));
  // The page's runs take the bound from here, as a user sets it.
  qputenv("CUTWELL_JOBS", QByteArray::number(kBound));
  // As at start-up: the main thread knows whether the background tool is there.
  if (!RemoveBackgroundService::instance().isPresent()) fail(QStringLiteral("no fake rembg"));

  // The console of the runs goes to a file; the figures to the real stdout.
  std::fflush(stdout);
  const int realStdout = dup(STDOUT_FILENO);
  const QByteArray logPath = work.filePath(QStringLiteral("console.log")).toUtf8();
  const int log = open(logPath.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  dup2(log, STDOUT_FILENO);
  std::vector<QString> notes;
  BenchPage page;

  // 1. Drop intake: one handler call, tool present (the call also starts the
  // first job) and tool absent (the call also ends the run).
  const QStringList drop = mixedDrop(work.filePath(QStringLiteral("intake")), options.intakePaths);
  std::vector<double> decodeMs;
  std::vector<double> presentMs;
  std::vector<double> absentMs;
  qsizetype accepted = 0;
  for (int run = 0; run < options.intakeRuns; ++run) {
    auto start = Clock::now();
    accepted = DropIntake::acceptedPhotos(drop).size();
    decodeMs.push_back(msSince(start));
    presentMs.push_back(page.timedDragDone(drop));
    if (!page.waitUntilIdle()) fail(QStringLiteral("the intake run did not end"));
    RemoveBackgroundService::instance().present = false;
    absentMs.push_back(page.timedDragDone(drop));
    RemoveBackgroundService::instance().present.reset();
    RemoveBackgroundService::instance().isPresent();
    if (!page.waitUntilIdle()) fail(QStringLiteral("the intake run did not end"));
  }
  notes.push_back(QStringLiteral("drop intake: %1 paths, %2 accepted; decode+filter alone median "
                                 "%3 ms; ON_DragDone with tool absent (run ends inside) median "
                                 "%4 ms, max %5 ms; with tool present (first job started inside) "
                                 "median %6 ms, max %7 ms, first %8 ms")
                      .arg(drop.size())
                      .arg(accepted)
                      .arg(median(decodeMs), 0, 'f', 2)
                      .arg(median(absentMs), 0, 'f', 2)
                      .arg(*std::max_element(absentMs.begin(), absentMs.end()), 0, 'f', 2)
                      .arg(median(presentMs), 0, 'f', 2)
                      .arg(*std::max_element(presentMs.begin(), presentMs.end()), 0, 'f', 2)
                      .arg(presentMs.front(), 0, 'f', 2));

  // 2. Batch against xargs, one after the other on the same kind of photos,
  // at the fixed bound and, for information, at the machine's own.
  const BatchFigures fixed = batchAgainstXargs(page, work, options, kBound, QStringLiteral("4"));
  notes.push_back(fixed.note);
  std::optional<BatchFigures> own;
  if (automaticBatchBound() != kBound) {
    own = batchAgainstXargs(page, work, options, automaticBatchBound(), QStringLiteral("own"));
    notes.push_back(own->note);
  }

  // 3. Main-thread stall during a batch of fast fake tools.
  qputenv("ZR_BENCH_TOOL_MS", "5");
  const QStringList stallPhotos =
      makePhotos(work.filePath(QStringLiteral("stall")), options.stallPhotos);
  const BenchPage::Stall stall = page.stallDuringBatch(fileUrls(stallPhotos));
  const BenchPage::Stall idle =
      page.stallWhileIdle(static_cast<int>(std::min(stall.batchMs, 10000.0)));
  notes.push_back(QStringLiteral("stall: %1 photos in %2 ms; %3 timer ticks; largest gap %4 ms "
                                 "(the drop call itself: %5 ms); gaps over 16 ms: %6")
                      .arg(options.stallPhotos)
                      .arg(stall.batchMs, 0, 'f', 0)
                      .arg(stall.ticks)
                      .arg(stall.maxGapMs, 0, 'f', 2)
                      .arg(stall.dropCallMs, 0, 'f', 2)
                      .arg(stall.gapsOver16));
  const auto [frameMedianMs, frameMaxMs] = page.countChangeFrames(300);
  notes.push_back(QStringLiteral("frame after a change of the shown count: median %1 ms, max %2 ms")
                      .arg(frameMedianMs, 0, 'f', 2)
                      .arg(frameMaxMs, 0, 'f', 2));
  notes.push_back(QStringLiteral("stall baseline, same timer on the idle page for %1 ms: %2 ticks; "
                                 "largest gap %3 ms; gaps over 16 ms: %4")
                      .arg(idle.batchMs, 0, 'f', 0)
                      .arg(idle.ticks)
                      .arg(idle.maxGapMs, 0, 'f', 2)
                      .arg(idle.gapsOver16));

  std::fflush(stdout);
  dup2(realStdout, STDOUT_FILENO);
  for (const QString& note : notes) std::printf("%s\n", qPrintable(note));
  if (own) {
    std::printf(
        "at this machine's own bound, %d: batch ratio app/xargs %.2f, cli batch ratio "
        "cutwell/xargs %.2f\n",
        own->bound, own->appRatio, own->cliRatio);
  }
  std::printf("batch ratio app/xargs: %.2f\n", fixed.appRatio);
  std::printf("cli batch ratio cutwell/xargs: %.2f\n", fixed.cliRatio);
  std::printf("max main-thread stall ms: %.1f\n", stall.maxGapMs);
  std::printf("drop intake %lld paths ms: %.1f\n", static_cast<long long>(drop.size()),
              *std::max_element(presentMs.begin(), presentMs.end()));
  return 0;
}
