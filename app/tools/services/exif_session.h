#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "app/tools/tool_result.h"
#include "toolkit/foundation/file.h"
#include "toolkit/foundation/sequence_checker.h"

namespace toolkit {
class KeptChild;
}

// One exiftool kept running ("-stay_open True -@ -") that copies the EXIF
// block of photo after photo into their cut-outs: the same copy as
// ExifService::copyExif, the same two steps, the same way back on failure,
// without Perl's start (most of a one-off exiftool's time) for each photo.
//
// exiftool starts with the first copy and again after it ended (stopped, or
// gone by itself); its command line is printed once each time it starts, not
// per photo. It never outlives the program (see toolkit::KeptChild). While a
// copy runs, exiftool belongs to the ChildProcessGroup current on the calling
// thread, so that a stop of that work ends it: the copy then counts as
// stopped and the next copy starts a new exiftool.
//
// Threads: one thread at a time, any thread but a user interface's main
// thread (a copy blocks until exiftool answers), checked in builds that
// check. The first thread to use a session holds it; an owner that keeps it
// for another thread calls handOver() first. exiftool(), commandLine and
// argumentLine: any thread.
class ExifSession {
 public:
  // `exiftool`: the tool's path, as ExifService::lookUp finds it.
  explicit ExifSession(QString exiftool);
  // Asks exiftool to end and waits a moment for it; ends it otherwise.
  ~ExifSession();
  ExifSession(const ExifSession&) = delete;
  ExifSession& operator=(const ExifSession&) = delete;

  // As ExifService::copyExif: `target`, or the failure (inputMissing,
  // couldNotStart, toolFailed, stopped, fileSystemRefused), with `target` put
  // back as it was and nothing of exiftool's left beside it. A path that
  // exiftool's argument input cannot carry (a line break together with "$"
  // or "@") is handed to a one-off exiftool instead.
  ToolResult<toolkit::File> copyExif(const toolkit::File& source, const toolkit::File& target);

  // The exiftool it runs.
  const QString& exiftool() const { return exiftool_; }
  // The running exiftool's process id; 0 while none runs.
  qint64 pid() const;
  // The next thread to use the session holds it.
  void handOver();

  // The command line that starts a kept exiftool.
  static QStringList commandLine(const QString& exiftool);
  // `argument` as one line of exiftool's argument input, its "\n" included:
  // as it is, or as a "#[CSTR]" line with C escapes when it holds a line
  // break, starts with white space or "#". Nothing when no line can carry it:
  // exiftool keeps "$" and "@" escaped in a "#[CSTR]" line.
  static std::optional<QByteArray> argumentLine(const QString& argument);

 private:
  // Runs one exiftool command (its arguments, no program) and waits for its
  // end: its status and messages as a process outcome.
  ToolResult<toolkit::ProcessOutcome> execute(const QByteArray& argumentLines);
  void end();

  QString exiftool_;
  std::unique_ptr<toolkit::KeptChild> child_;
  qint64 commands_ = 0;
  toolkit::SequenceChecker sequence_{"ExifSession"};
};
