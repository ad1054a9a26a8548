#pragma once

#include <QString>

#include "toolkit/foundation/child_process.h"

// The words a person reads when rembg fails on a photo, the same whichever
// way it ran: one `rembg i` per photo, or a warm worker that called rembg's
// library. Both hand in what rembg left behind; the failures people meet
// most are put in plain words, with the tool's own last line after them.
namespace RembgFailure {

// What rembg left when it failed.
struct Raw {
  // The failure as rembg's traceback ends, "<type>: <text>":
  // "PIL.UnidentifiedImageError: cannot identify image file <…>". For
  // `rembg i` the last non-empty line of its standard error; empty when it
  // wrote none.
  QString lastLine;
  // What rembg printed besides, where a missing onnxruntime is told (on
  // standard output from 2.0.71, on standard error before).
  QString printed;
};

// The reason in one line:
//   an unreadable photo: "rembg cannot read this file as an image (<last line>)"
//   a model's file that cannot be fetched:
//     "rembg cannot download the model <model> (<last line>)"
//   out of memory: "rembg ran out of memory (<last line>)"
//   no onnxruntime: "rembg cannot run: onnxruntime is not installed (install
//     it with: <command>)", the command that mends it;
//   no command line (the "cli" extra): "rembg cannot run: its command line
//     is not installed (install it with: <command>)";
//   anything else: "rembg failed: <last line>", or `otherwise` when rembg
//     wrote no line.
// Any thread.
QString reasonOf(const Raw& raw, const QString& model, const QString& otherwise);

// The same for one `rembg i` that exited non-zero with `outcome`. One that a
// signal ended reads "rembg crashed: <last line>" where others read "rembg
// failed: …"; one that wrote no line, "rembg exited with <status>" (or
// "rembg crashed"). Any thread.
QString reasonOf(const toolkit::ProcessOutcome& outcome, const QString& model);

// Why rembg's library could not be imported: the mend for a missing
// onnxruntime, as a photo's reason gives it, else "rembg cannot be
// imported: <last line>". Any thread.
QString importReason(const Raw& raw);

// Whether what rembg printed tells that onnxruntime is not installed.
bool lacksOnnxruntime(const QString& printed);

// "rembg cannot run: onnxruntime is not installed (install it with: …)".
QString onnxruntimeMissing();

// Whether what rembg printed tells that its command line's packages (the
// "cli" extra) are not installed, and the reason that says how to mend it:
// "rembg cannot run: its command line is not installed (install it with: …)".
bool lacksCommandLine(const QString& printed);
QString commandLineMissing();

}  // namespace RembgFailure
