#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

#include "tests/support/sandbox.h"

namespace testsupport {

// The stand-in rembg library (tests/fakes/python_rembg) installed as pipx
// installs the real one: a virtual environment of /usr/bin/python3 (which
// has Pillow and click) with the library in its site-packages, and a
// `rembg` command in its bin/ whose first line names the interpreter in one
// of the forms installers write. Its costs and faults are set through the
// environment variables its package describes.
class PythonRembg {
 public:
  enum class FirstLine {
    // #!/venv/bin/python
    interpreter,
    // #!/usr/bin/env python3: the venv's bin/ must come first on PATH.
    env,
    // pip's form for long paths: #!/bin/sh, then '''exec' "/venv/bin/python" "$0" "$@"
    shell,
    // uv's and Python's installer's form: the same with '/venv/bin/python'
    uvShell,
    // #!/venv/bin/python -sE: the interpreter with options of its own
    interpreterWithOptions,
  };

  PythonRembg(const Sandbox& sandbox, const QString& folder,
              FirstLine firstLine = FirstLine::interpreter);

  // The venv's bin/, which holds rembg and python3.
  QString binFolder() const { return venv_ + QStringLiteral("/bin"); }
  QString executable() const { return binFolder() + QStringLiteral("/rembg"); }
  QString python() const { return binFolder() + QStringLiteral("/python"); }

  // The models of the sessions made so far, by process: one line
  // "<pid> <model>" per new_session, in order.
  QList<QPair<qint64, QString>> sessions() const;
  // The file the sessions are written to; FAKE_REMBG_SESSION_LOG must name
  // it for sessions() to see them.
  QString sessionLog() const { return log_; }

 private:
  QString venv_;
  QString log_;
};

}  // namespace testsupport
