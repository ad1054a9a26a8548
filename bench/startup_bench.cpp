// Start-up cost of the program against a minimal Qt Widgets program, both
// started as child processes in this run, alternately:
//   - time from starting the process to its first painted frame (the program:
//     the first paint of what the application shows; the baseline: its empty
//     700 x 560 window, and the same window with one line of text);
//   - resident memory one second after that frame.
// The program starts with a stand-in rembg and the real exiftool on PATH, so
// it shows the working screen. Medians of the runs are printed with their
// ratios. Offscreen unless QT_QPA_PLATFORM says otherwise.
//
//   build/bench/startup_bench [runs]

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

struct Sample {
  double firstFrameMs;
  double residentKb;
};

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double residentKb(qint64 pid) {
  QFile status(QStringLiteral("/proc/%1/status").arg(pid));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').front().toDouble();
  }
  return 0;
}

// Starts `program`, waits for its "first frame" line, then a second, and
// reads its resident memory. Nothing when it never paints within 30 s.
std::optional<Sample> measure(const QString& program, const QStringList& arguments,
                              const QProcessEnvironment& env) {
  QProcess process;
  process.setProcessEnvironment(env);
  process.setProcessChannelMode(QProcess::SeparateChannels);
  QElapsedTimer clock;
  clock.start();
  process.start(program, arguments);
  std::optional<Sample> sample;
  QByteArray output;
  while (process.waitForReadyRead(30000)) {
    output += process.readAllStandardOutput();
    if (output.contains("first frame\n")) {
      sample = Sample{clock.nsecsElapsed() / 1e6, 0};
      break;
    }
  }
  if (sample) {
    QThread::msleep(1000);
    sample->residentKb = residentKb(process.processId());
  }
  process.kill();
  process.waitForFinished();
  return sample;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
  const QString folder = QCoreApplication::applicationDirPath();
  const QString cutwell = QStringLiteral(ZR_CUTWELL);
  const QString minimal = folder + QStringLiteral("/startup_minimal");

  QTemporaryDir tools;
  QFile rembg(tools.filePath(QStringLiteral("rembg")));
  if (!rembg.open(QIODevice::WriteOnly) || rembg.write("#!/bin/sh\nexit 0\n") < 0) return 1;
  rembg.close();
  rembg.setPermissions(rembg.permissions() | QFileDevice::ExeOwner);
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  if (!env.contains(QStringLiteral("QT_QPA_PLATFORM"))) {
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  }
  env.insert(QStringLiteral("PATH"), tools.path() + QStringLiteral(":/usr/bin:/bin"));

  std::vector<double> appMs, appKb, minimalMs, minimalKb, textMs;
  for (int run = 0; run < runs; ++run) {
    const auto app = measure(cutwell, {QStringLiteral("--report-first-frame")}, env);
    const auto base = measure(minimal, {}, env);
    const auto text = measure(minimal, {QStringLiteral("--text")}, env);
    if (!app || !base || !text) {
      std::fprintf(stderr, "startup_bench: a program did not paint\n");
      return 1;
    }
    std::printf("run %d: app %.1f ms %.0f kB, minimal %.1f ms %.0f kB, minimal with text %.1f ms\n",
                run + 1, app->firstFrameMs, app->residentKb, base->firstFrameMs, base->residentKb,
                text->firstFrameMs);
    textMs.push_back(text->firstFrameMs);
    appMs.push_back(app->firstFrameMs);
    appKb.push_back(app->residentKb);
    minimalMs.push_back(base->firstFrameMs);
    minimalKb.push_back(base->residentKb);
  }
  std::printf("median first frame: app %.1f ms, minimal %.1f ms\n", median(appMs),
              median(minimalMs));
  std::printf("median idle memory: app %.0f kB, minimal %.0f kB\n", median(appKb),
              median(minimalKb));
  // How much of the difference any program that shows text pays (the
  // desktop's font set-up), for reading the ratio below.
  std::printf("start to first frame ratio app/minimal-with-text: %.2f\n",
              median(appMs) / median(textMs));
  std::printf("start to first frame ratio app/minimal: %.2f\n", median(appMs) / median(minimalMs));
  std::printf("idle memory ratio app/minimal: %.2f\n", median(appKb) / median(minimalKb));
  return 0;
}
