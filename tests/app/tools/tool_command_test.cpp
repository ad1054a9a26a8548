/*
 * Pins the exact bytes that printing a process line puts on standard output, bare in an ordinary
 * capture and wrapped in colour codes on a terminal, with one argument list and one expected line
 * for both tests.
 */
#include "app/tools/tool_command.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include "tests/support/scoped_env.h"
#include "tests/support/stdout_capture.h"
#include "tests/support/terminal_capture.h"

namespace {

// The blank, the apostrophe and the accented letter are what a quoting or escaping printer would
// change.
const QStringList kCommand{QStringLiteral("/usr/local/bin/rembg"),
                           QStringLiteral("i"),
                           QStringLiteral("-m"),
                           QStringLiteral("model with blank"),
                           QStringLiteral("/p/cat's.jpeg"),
                           QStringLiteral("/p/m/é.png")};
// The accented letter is U+00E9, so UTF-8 output holds it as the two bytes C3 A9.
const QByteArray kLine =
    "[PROCESS] /usr/local/bin/rembg i -m model with blank /p/cat's.jpeg /p/m/\xc3\xa9.png";

TEST(ToolCommandTest, ProcessLineIsUnquotedAndPlainInAFile) {
  testsupport::StdoutCapture capture;
  ToolCommand::printProcessLine(kCommand);
  EXPECT_EQ(capture.take(), kLine + "\n");
}

TEST(ToolCommandTest, ProcessLineIsYellowOnATerminal) {
  const testsupport::ScopedEnvVar noColor("NO_COLOR", std::nullopt);
  const testsupport::ScopedEnvVar term("TERM", QByteArray("xterm"));
  testsupport::TerminalCapture terminal(STDOUT_FILENO, 80);
  ToolCommand::printProcessLine(kCommand);
  // ESC [ 3 3 m before, ESC [ 0 m after.
  EXPECT_EQ(terminal.take(),
            QByteArray("\x1b\x5b\x33\x33\x6d") + kLine + QByteArray("\x1b\x5b\x30\x6d") + "\n");
}

}  // namespace
