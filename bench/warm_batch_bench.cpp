// A batch on warm workers through the command line, against what the same
// run could at best do, and, for information, against the two ways of doing
// it without this program: one `rembg i` per photo in parallel (xargs -P K,
// each followed by its exiftool), and one Python process that loads the model
// once and cuts the photos one after another, each followed by its own
// exiftool run. The stand-in rembg library's costs are sleeps (import 0.6 s,
// session 0.4 s, photo 0.15 s), so the machine's noise and its number of
// processors do not decide. K is 4 photos at once, on every machine; where
// the program's own bound differs, the run is repeated at it, as information.
//
//   warm batch ratio cutwell/floor: X   against the floor: the stand-in's
//                                       import + session + ceil(n / K) x photo,
//                                       plus one kept exiftool's start,
//                                       measured in the same run
//   overhead per photo ms: X            the run's time beyond its floor, per
//                                       photo, never below zero
//   warm batch ratio cutwell/xargs-rembg-i: X
//   warm batch ratio cutwell/one-load-serial: X
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStringList>
#include <QThread>
#include <algorithm>
#include <cstdio>

#include "tests/support/python_rembg.h"
#include "tests/support/sandbox.h"

namespace {

constexpr int kPhotos = 40;
constexpr int kBound = 4;
constexpr double kImportSeconds = 0.6;
constexpr double kSessionSeconds = 0.4;
constexpr double kPhotoSeconds = 0.15;

[[noreturn]] void fail(const QString& why) {
  std::fprintf(stderr, "warm_batch_bench: %s\n", qPrintable(why));
  std::exit(1);
}

// Runs `program` to its end; the seconds it took. With `outLines`, the
// moments (seconds from the start) at which each line of its standard
// output holding `marker` arrived.
double timed(const QString& program, const QStringList& arguments,
             const QProcessEnvironment& environment, const QByteArray& input = {},
             QList<double>* marks = nullptr, const QByteArray& marker = {}) {
  QProcess process;
  process.setProcessEnvironment(environment);
  process.setProcessChannelMode(QProcess::SeparateChannels);
  QElapsedTimer clock;
  QByteArray pending;
  QObject::connect(&process, &QProcess::readyReadStandardOutput, [&] {
    pending += process.readAllStandardOutput();
    qsizetype end;
    while ((end = pending.indexOf('\n')) >= 0) {
      if (marks && pending.left(end).startsWith(marker))
        marks->append(static_cast<double>(clock.nsecsElapsed()) / 1e9);
      pending.remove(0, end + 1);
    }
  });
  clock.start();
  process.start(program, arguments);
  if (!process.waitForStarted()) fail(QStringLiteral("cannot start ") + program);
  process.write(input);
  process.closeWriteChannel();
  while (process.state() != QProcess::NotRunning) process.waitForFinished(100);
  const double seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
  if (process.exitCode() != 0) {
    fail(program + QStringLiteral(" failed: ") +
         QString::fromLocal8Bit(process.readAllStandardError()));
  }
  return seconds;
}

// Seconds from starting `exiftool -stay_open True -@ -` to its answer to a
// first command: what each kept exiftool costs before its first photo.
double keptExiftoolStart(const QProcessEnvironment& environment) {
  QProcess exiftool;
  exiftool.setProcessEnvironment(environment);
  QElapsedTimer clock;
  clock.start();
  exiftool.start(QStringLiteral("exiftool"), {QStringLiteral("-stay_open"), QStringLiteral("True"),
                                              QStringLiteral("-@"), QStringLiteral("-")});
  if (!exiftool.waitForStarted()) fail(QStringLiteral("cannot start exiftool"));
  exiftool.write("-ver\n-execute\n");
  QByteArray answer;
  while (!answer.contains("{ready}") && exiftool.waitForReadyRead(10000))
    answer += exiftool.readAllStandardOutput();
  const double seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
  if (!answer.contains("{ready}")) fail(QStringLiteral("the kept exiftool did not answer"));
  exiftool.write("-stay_open\nFalse\n");
  exiftool.closeWriteChannel();
  exiftool.waitForFinished(10000);
  return seconds;
}

// The best a warm run of kPhotos at `bound` at once could do: every worker
// imports and makes its session at the same time, then each cuts its share,
// and its kept exiftool's start is the one cost of the EXIF steps that a
// photo cannot hide.
double floorSeconds(int bound, double exiftoolStart) {
  const int rounds = (kPhotos + bound - 1) / bound;
  return kImportSeconds + kSessionSeconds + rounds * kPhotoSeconds + exiftoolStart;
}

QStringList makePhotos(const QString& folder) {
  QDir().mkpath(folder);
  QStringList photos;
  QImage image(64, 48, QImage::Format_RGB32);
  image.fill(qRgb(180, 120, 60));
  for (int i = 0; i < kPhotos; ++i) {
    const QString path = folder + QStringLiteral("/photo%1.jpg").arg(i, 2, 10, QLatin1Char('0'));
    image.save(path, "JPEG");
    photos << path;
  }
  QProcess tag;
  tag.start(QStringLiteral("exiftool"),
            QStringList{QStringLiteral("-q"), QStringLiteral("-overwrite_original"),
                        QStringLiteral("-Make=Nikon"), QStringLiteral("-Model=Z 6")} +
                photos);
  if (!tag.waitForFinished(-1) || tag.exitCode() != 0) fail(QStringLiteral("exiftool failed"));
  return photos;
}

// cutwell, warm, on the photos of `folder` (made here), `bound` at once; its
// seconds.
double cutwellRun(const testsupport::Sandbox& sandbox, const QString& folder, int bound,
                  const QProcessEnvironment& environment) {
  const QStringList photos = makePhotos(sandbox.path(folder));
  QList<double> ends;
  const double seconds = timed(QStringLiteral(ZR_CUTWELL),
                               QStringList{QStringLiteral("--model"), QStringLiteral("u2net"),
                                           QStringLiteral("--jobs"), QString::number(bound)} +
                                   photos,
                               environment, {}, &ends, "OUT: ");
  if (ends.size() != kPhotos) fail(QStringLiteral("cutwell did not finish every photo"));
  return seconds;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  const testsupport::Sandbox sandbox;
  const testsupport::PythonRembg rembg(sandbox, QStringLiteral("rembg"));
  // The program's own bound here: a third of the processors, at least one.
  const int machineBound = std::max(1, QThread::idealThreadCount() / 3);

  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("PATH"), rembg.binFolder() + QStringLiteral(":/usr/bin:/bin"));
  environment.insert(QStringLiteral("U2NET_HOME"), sandbox.path(QStringLiteral("models")));
  environment.insert(QStringLiteral("FAKE_REMBG_IMPORT_SECONDS"), QString::number(kImportSeconds));
  environment.insert(QStringLiteral("FAKE_REMBG_SESSION_SECONDS"),
                     QString::number(kSessionSeconds));
  environment.insert(QStringLiteral("FAKE_REMBG_PHOTO_SECONDS"), QString::number(kPhotoSeconds));
  environment.insert(QStringLiteral("PYTHONDONTWRITEBYTECODE"), QStringLiteral("1"));
  environment.remove(QStringLiteral("CUTWELL_JOBS"));
  // The model's file is there: every way runs its photos in parallel from the start.
  sandbox.writeFile(QStringLiteral("models/u2net.onnx"), "model bytes");

  const double cutwell = cutwellRun(sandbox, QStringLiteral("cutwell"), kBound, environment);
  const double exiftoolStart = keptExiftoolStart(environment);
  const double floor = floorSeconds(kBound, exiftoolStart);

  // xargs -P K: one rembg i and one exiftool per photo.
  const QStringList xargsPhotos = makePhotos(sandbox.path(QStringLiteral("xargs")));
  const QByteArray xargsInput = xargsPhotos.join(QLatin1Char('\0')).toLocal8Bit();
  const double xargs =
      timed(QStringLiteral("xargs"),
            {QStringLiteral("-0"), QStringLiteral("-n1"), QStringLiteral("-P"),
             QString::number(kBound), QStringLiteral("sh"), QStringLiteral("-c"),
             QStringLiteral("out=\"${1%.jpg}.png\"; rembg i -m u2net \"$1\" \"$out\" && "
                            "exiftool -q -overwrite_original -TagsFromFile \"$1\" \"$out\""),
             QStringLiteral("sh")},
            environment, xargsInput);

  // One process, the model loaded once, one photo after another.
  const QStringList serialPhotos = makePhotos(sandbox.path(QStringLiteral("serial")));
  const QString serialScript = QStringLiteral(
      "import subprocess, sys\n"
      "from rembg import new_session, remove\n"
      "session = new_session('u2net')\n"
      "for photo in sys.argv[1:]:\n"
      "    out = photo[:-4] + '.png'\n"
      "    with open(photo, 'rb') as source, open(out, 'wb') as target:\n"
      "        target.write(remove(source.read(), session=session))\n"
      "    subprocess.run(['exiftool', '-q', '-overwrite_original', '-TagsFromFile', photo, out],\n"
      "                   check=True)\n");
  const double serial = timed(
      rembg.python(), QStringList{QStringLiteral("-c"), serialScript} + serialPhotos, environment);

  const double overheadMs = std::max(0.0, (cutwell - floor) / kPhotos * 1000.0);
  std::printf("photos: %d, K: %d\n", kPhotos, kBound);
  std::printf(
      "floor s: %.2f (import %.2f + session %.2f + %d x photo %.2f + kept exiftool "
      "start %.3f)\n",
      floor, kImportSeconds, kSessionSeconds, (kPhotos + kBound - 1) / kBound, kPhotoSeconds,
      exiftoolStart);
  std::printf("cutwell warm s: %.2f, xargs rembg i s: %.2f, one-load serial s: %.2f\n", cutwell,
              xargs, serial);
  if (machineBound != kBound) {
    const double own =
        cutwellRun(sandbox, QStringLiteral("cutwell-own-bound"), machineBound, environment);
    std::printf(
        "at this machine's own bound, K: %d: cutwell warm s: %.2f, floor s: %.2f, "
        "ratio cutwell/floor %.3f\n",
        machineBound, own, floorSeconds(machineBound, exiftoolStart),
        own / floorSeconds(machineBound, exiftoolStart));
  }
  std::printf("warm batch ratio cutwell/floor: %.3f\n", cutwell / floor);
  std::printf("overhead per photo ms: %.1f\n", overheadMs);
  std::printf("warm batch ratio cutwell/xargs-rembg-i: %.3f\n", cutwell / xargs);
  std::printf("warm batch ratio cutwell/one-load-serial: %.3f\n", cutwell / serial);
  return 0;
}
