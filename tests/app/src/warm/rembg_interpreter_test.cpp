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
  const QString spaced = sandbox.writeExecutable(
      QStringLiteral("a folder with spaces/venv/bin/python"), "#!/bin/sh\n");
  // Past the 127 bytes a first line may hold on older kernels.
  const QString long_ = sandbox.writeExecutable(
      QStringLiteral("deep/") + QString(130, QLatin1Char('x')) + QStringLiteral("/bin/python"),
      "#!/bin/sh\n");
  const QString quoted =
      sandbox.writeExecutable(QStringLiteral("it's here/bin/python3"), "#!/bin/sh\n");
  const QString own = sandbox.writeExecutable(QStringLiteral("bin/python"), "#!/bin/sh\n");
  sandbox.writeExecutable(QStringLiteral("onpath/python3"), "#!/bin/sh\n");
  sandbox.setPath({QStringLiteral("onpath")});
  const QString onPath = sandbox.path(QStringLiteral("onpath/python3"));
  const auto shellForm = [](const QByteArray& named) {
    return "#!/bin/sh\n'''exec' " + named + " \"$0\" \"$@\"\n' '''\nimport sys\n";
  };
  const auto singleQuoted = [](const QString& path, const QByteArray& quote) {
    return "'" + path.toUtf8().replace("'", quote) + "'";
  };
  struct Case {
    const char* name;
    QByteArray script;
    QString interpreter;  // empty: none
    QStringList options;
    QString whyNot;  // contained in the reason
  };
  const Case cases[] = {
      {"direct", "#!" + python.toUtf8() + "\nimport sys\n", python, {}, {}},
      {"direct with an option", "#!" + python.toUtf8() + " -E\n", python, {"-E"}, {}},
      {"direct with joined options", "#!" + python.toUtf8() + "  -sP \n", python, {"-sP"}, {}},
      // The kernel hands on what follows the interpreter as one argument.
      {"direct with two options", "#!" + python.toUtf8() + " -s -E\n", python, {"-s -E"}, {}},
      {"direct over 127 bytes", "#!" + long_.toUtf8() + "\n", long_, {}, {}},
      {"through env", "#!/usr/bin/env python3\n", onPath, {}, {}},
      {"through env -S", "#!/usr/bin/env -S python3 -u -I\n", onPath, {"-u", "-I"}, {}},
      {"pip's shell form", shellForm("\"" + spaced.toUtf8() + "\""), spaced, {}, {}},
      {"pip's shell form, bare", shellForm(long_.toUtf8()), long_, {}, {}},
      {"pip's shell form with an option",
       shellForm("\"" + spaced.toUtf8() + "\" -s"),
       spaced,
       {"-s"},
       {}},
      {"uv's shell form", shellForm(singleQuoted(spaced, "'")), spaced, {}, {}},
      {"uv's shell form with a quote in the path",
       shellForm(singleQuoted(quoted, "'\\''")),
       quoted,
       {},
       {}},
      {"the installer's shell form with a quote in the path",
       shellForm(singleQuoted(quoted, "'\"'\"'")),
       quoted,
       {},
       {}},
      {"uv's relocatable form",
       shellForm(R"sh("$(dirname -- "$(realpath -- "$0")")"/'python')sh"),
       own,
       {},
       {}},
      {"a shell form that expands something",
       shellForm("\"$HOME/venv/bin/python\""),
       {},
       {},
       "is not a Python script"},
      {"a shell script", "#!/bin/sh\nexec rembg-real \"$@\"\n", {}, {}, "is not a Python script"},
      {"a binary",
       QByteArray("\x7f"
                  "ELF\x02\x01\x01",
                  7),
       {},
       {},
       "is not a Python script"},
      {"another language",
       "#!/usr/bin/perl\n",
       {},
       {},
       "is not a Python script (it runs on /usr/bin/perl)"},
      {"an interpreter that is gone",
       "#!/gone/venv/bin/python\n",
       {},
       {},
       "/gone/venv/bin/python, is not there"},
      {"env with nothing on PATH", "#!/usr/bin/env python2\n", {}, {}, "python2, is not on PATH"},
      // Without -S env looks for a program named "python3 -s".
      {"env with an option but no -S",
       "#!/usr/bin/env python3 -s\n",
       {},
       {},
       "python3 -s, is not on PATH"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString rembg = sandbox.writeExecutable(QStringLiteral("bin/rembg"), c.script);
    const ToolResult<RembgInterpreter> found = RembgInterpreter::of(rembg);
    if (c.interpreter.isEmpty()) {
      ASSERT_FALSE(found.ok()) << found.value().path.toStdString();
      EXPECT_EQ(found.failure().kind, ToolFailureKind::couldNotStart);
      EXPECT_TRUE(found.failure().reason.contains(c.whyNot))
          << found.failure().reason.toStdString();
    } else {
      ASSERT_TRUE(found.ok()) << found.failure().reason.toStdString();
      EXPECT_EQ(found.value().path, c.interpreter);
      EXPECT_EQ(found.value().options, c.options);
    }
  }
}

}  // namespace
