#pragma once

#include <QByteArray>
#include <QString>
#include <future>
#include <map>
#include <memory>
#include <mutex>

#include "app/src/batch/model_files.h"

// What our short program rembg_probe.py found out about one installed rembg.
struct RembgFacts {
  // rembg's version; empty when unknown.
  QString version;
  // The keywords `rembg i` hands to new_session and remove when none of its
  // options is given, as rembg's command line builds them: a JSON object;
  // empty when they could not be read.
  QByteArray keywords;
  // Why they could not, in one line for a person; empty when they could.
  QString whyNoKeywords;
  // Where this rembg looks for each of our models' files, by its own folder
  // rules; empty when that is not known.
  std::map<QString, ModelFiles::Places> models;
};

// Runs rembg_probe.py (beside the App library) once per installed rembg: its
// command's path, file time and size, and the variables that choose its model
// folders. The probe runs on a thread of its own, which also reads the
// interpreter and options the command's first line names, and its answer is
// kept for the program's life; a rembg that is not a Python script gets facts
// without keywords or models. Any thread: knownFacts and placesOf only stat
// the command.
class RembgProbe {
 public:
  // The program's probe; never destroyed.
  static RembgProbe& shared();

  // The facts of the rembg command at `rembgPath`, waiting for the probe
  // when it has not answered yet. Never call it on the main thread.
  std::shared_ptr<const RembgFacts> factsOf(const QString& rembgPath);
  // The facts when the probe has answered; else null, after starting it
  // when it has not started. Never waits.
  std::shared_ptr<const RembgFacts> knownFacts(const QString& rembgPath);

  // Where the rembg at `rembgPath` looks for `model`'s file: as the probe
  // found it, or, until it has answered (or for a rembg that is not a Python
  // script), by the written rules of both layouts. Never waits.
  ModelFiles::Places placesOf(const QString& model, const QString& rembgPath);

 private:
  using Answer = std::shared_future<std::shared_ptr<const RembgFacts>>;
  // The probe's answer for `rembgPath` as it is now, started when it was not.
  Answer answerFor(const QString& rembgPath);

  std::mutex mutex_;
  // By installed rembg (see above).
  std::map<QString, Answer> answers_;
};

// Our probe program, installed beside the App library; empty when it is not
// there.
QString rembgProbeScript();
