#include "app/tools/tool_command.h"

#include <gtest/gtest.h>

#include "tests/support/stdout_capture.h"

namespace {

TEST(ToolCommandTest, ProcessLineIsYellowUnquotedAndEndsWithTheResetCode) {
  testsupport::StdoutCapture capture;
  ToolCommand::printProcessLine({QStringLiteral("/usr/local/bin/rembg"), QStringLiteral("i"),
                                 QStringLiteral("-m"), QStringLiteral("model with blank"),
                                 QStringLiteral("/p/cat's.jpeg"), QStringLiteral("/p/m/é.png")});
  const QByteArray expected =
      QByteArray("\x1b\x5b\x33\x33\x6d") +
      "[PROCESS] /usr/local/bin/rembg i -m model with blank /p/cat's.jpeg /p/m/\xc3\xa9.png" +
      QByteArray("\x1b\x5b\x30\x6d") + "\n";
  EXPECT_EQ(capture.take(), expected);
}

}  // namespace
