// Which interpreter an installed rembg command runs on, read from its first
// line as installers write it.
#include "app/src/warm/rembg_interpreter.h"

#include <gtest/gtest.h>

#include "tests/support/scoped_env.h"
#include "tests/support/tool_sandbox.h"

namespace {

using testsupport::ToolSandbox;

TEST(RembgInterpreterTest, ReadsEachFormOfTheFirstLine) {
  ToolSandbox sandbox;
  const QString python =
      sandbox.writeExecutable(QStringLiteral("venv/bin/python3.11"), "#!/bin/sh\n");
  // The kernel takes a first line apart at its first space, so a path like this cannot stand there
  // directly. It is used for the shell form below.
  const QString long_ = sandbox.writeExecutable(
      QStringLiteral("a folder with spaces/venv/bin/python"), "#!/bin/sh\n");
  sandbox.writeExecutable(QStringLiteral("onpath/python3"), "#!/bin/sh\n");
  // Only python3 is on this PATH, which is why the env line asking for python2 finds nothing.
  sandbox.setPath({QStringLiteral("onpath")});
  const QString onPath = sandbox.path(QStringLiteral("onpath/python3"));
  struct Case {
    const char* name;
    QByteArray script;
    QString interpreter;  // empty: none
    QString whyNot;       // contained in the reason
  };
  // In pip's form the shell reads '''exec' as the command exec, while Python takes both lines as
  // one string. The binary is given with its length of 7 and split after \x7f, because the E of
  // ELF would otherwise be read as part of the hex number.
  const Case cases[] = {
      {"direct", "#!" + python.toUtf8() + "\nimport sys\n", python, {}},
      {"direct with an option", "#!" + python.toUtf8() + " -E\n", python, {}},
      {"through env", "#!/usr/bin/env python3\n", onPath, {}},
      {"through env -S", "#!/usr/bin/env -S python3 -u\n", onPath, {}},
      {"pip's shell form",
       "#!/bin/sh\n'''exec' \"" + long_.toUtf8() + "\" \"$0\" \"$@\"\n' '''\nimport sys\n",
       long_,
       {}},
      {"a shell script", "#!/bin/sh\nexec rembg-real \"$@\"\n", {}, "is not a Python script"},
      {"a binary",
       QByteArray("\x7f"
                  "ELF\x02\x01\x01",
                  7),
       {},
       "is not a Python script"},
      {"another language",
       "#!/usr/bin/perl\n",
       {},
       "is not a Python script (it runs on /usr/bin/perl)"},
      {"an interpreter that is gone",
       "#!/gone/venv/bin/python\n",
       {},
       "/gone/venv/bin/python, is not there"},
      {"env with nothing on PATH", "#!/usr/bin/env python2\n", {}, "python2, is not on PATH"},
  };
  for (const Case& c : cases) {
    // Each case overwrites the same bin/rembg, so only its content changes between them.
    const QString rembg = sandbox.writeExecutable(QStringLiteral("bin/rembg"), c.script);
    const RembgInterpreter found = RembgInterpreter::of(rembg);
    EXPECT_EQ(found.path, c.interpreter) << c.name;
    // Path and reason exclude each other: without an interpreter the reason must contain the
    // expected words, and with one it must be empty.
    if (c.interpreter.isEmpty()) {
      EXPECT_TRUE(found.whyNot.contains(c.whyNot)) << c.name << ": " << found.whyNot.toStdString();
    } else {
      EXPECT_EQ(found.whyNot, QString()) << c.name;
    }
  }
}

}  // namespace
