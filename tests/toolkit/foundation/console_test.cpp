#include "toolkit/foundation/console.h"

#include <unistd.h>

#include <gtest/gtest.h>
#include <QByteArrayList>
#include <clocale>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/qt_printers.h"
#include "tests/support/scoped_env.h"
#include "tests/support/stdout_capture.h"
#include "tests/support/terminal_capture.h"

namespace {

using testsupport::ScopedEnvVar;
using testsupport::TerminalCapture;

// Colour codes reach a terminal only, and only when NO_COLOR (set and not
// empty) or TERM=dumb does not turn them off.
TEST(ConsoleTest, ColoursOnlyOnATerminalThatWantsThem) {
  struct Case {
    const char* name;
    bool terminal;
    std::optional<QByteArray> noColor;
    QByteArray term;
    bool coloured;
  };
  const Case cases[] = {
      {"terminal", true, std::nullopt, "xterm-256color", true},
      {"file", false, std::nullopt, "xterm-256color", false},
      {"NO_COLOR=1", true, "1", "xterm-256color", false},
      {"NO_COLOR=0 still means no colour", true, "0", "xterm-256color", false},
      {"empty NO_COLOR", true, "", "xterm-256color", true},
      {"dumb terminal", true, std::nullopt, "dumb", false},
  };
  for (const Case& c : cases) {
    const ScopedEnvVar noColor("NO_COLOR", c.noColor);
    const ScopedEnvVar term("TERM", c.term);
    QByteArray printed;
    if (c.terminal) {
      TerminalCapture capture(STDOUT_FILENO, 80);
      toolkit::writeColouredLine(toolkit::ansi::kYellow, QStringLiteral("hi é"));
      printed = capture.take();
    } else {
      testsupport::StdoutCapture capture;
      toolkit::writeColouredLine(toolkit::ansi::kYellow, QStringLiteral("hi é"));
      printed = capture.take();
    }
    const QByteArray expected =
        c.coloured ? QByteArray("\x1b[33mhi \xc3\xa9\x1b[0m\n") : QByteArray("hi \xc3\xa9\n");
    EXPECT_EQ(printed, expected) << c.name;
  }
}

TEST(ConsoleTest, FitToColumnsCutsWithAnEllipsisInTheLastColumn) {
  struct Case {
    QString text;
    int columns;
    QString fitted;
  };
  const Case cases[] = {
      {QStringLiteral("abc"), 10, QStringLiteral("abc")},
      {QStringLiteral("abcdef"), 6, QStringLiteral("abcdef")},  // exactly fills
      {QStringLiteral("abcdefg"), 6, QStringLiteral("abcde…")},
      {QStringLiteral("abc"), 1, QStringLiteral("…")},
      {QStringLiteral("abc"), 0, QString()},
      {QStringLiteral("abc"), -3, QString()},
      {QString(), 5, QString()},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(toolkit::fitToColumns(c.text, c.columns), c.fitted)
        << c.text.toStdString() << " in " << c.columns;
  }
}

TEST(ConsoleTest, FitToColumnsCountsWideCharactersAsTwo) {
  const std::string previous = std::setlocale(LC_CTYPE, nullptr);
  if (!std::setlocale(LC_CTYPE, "C.UTF-8")) GTEST_SKIP() << "no C.UTF-8 locale";
  // Six columns: "ab", one wide character (2), "c"; cut to five, the wide one
  // still fits before the ellipsis, cut to four it does not.
  const QString text = QStringLiteral("ab\u4e2dcd");
  EXPECT_EQ(toolkit::fitToColumns(text, 6), text);
  EXPECT_EQ(toolkit::fitToColumns(text, 5), QStringLiteral("ab\u4e2d…"));
  EXPECT_EQ(toolkit::fitToColumns(text, 4), QStringLiteral("ab…"));
  // Beyond the basic plane: one character of two UTF-16 units, never cut in half.
  const QString emoji = QStringLiteral("ab\U0001F600cd");
  EXPECT_EQ(toolkit::fitToColumns(emoji, 5), QStringLiteral("ab\U0001F600…"));
  EXPECT_EQ(toolkit::fitToColumns(emoji, 4), QStringLiteral("ab…"));
  std::setlocale(LC_CTYPE, previous.c_str());
}

// The status line on a narrow terminal stays on one row, is drawn again to
// the new width after a resize, steps aside for console lines, and is taken
// away for good at the end.
TEST(ConsoleTest, TheStatusLineFitsTheTerminalAndFollowsItsWidth) {
  const ScopedEnvVar term("TERM", QByteArray("xterm"));
  const QString text = QStringLiteral("12/340 done, 3 failed, 1:02 elapsed, about 10:00 left");
  TerminalCapture terminal(STDERR_FILENO, 40);
  ASSERT_TRUE(toolkit::statusLineShown());

  toolkit::setStatusLine(text);
  // 39 columns: the last one stays free, so the terminal never wraps.
  EXPECT_EQ(terminal.read(), QByteArray("12/340 done, 3 failed, 1:02 elapsed, a\xe2\x80\xa6\r"));

  toolkit::setStatusLine(text);
  EXPECT_EQ(terminal.read(), QByteArray()) << "unchanged at the same width: no redraw";

  terminal.resize(100);
  toolkit::setStatusLine(text);
  EXPECT_EQ(terminal.read(), "\r\x1b[J" + text.toUtf8() + "\r");

  terminal.resize(20);
  toolkit::writeErrorLine(QStringLiteral("OUT: /p/a.jpg"));
  EXPECT_EQ(terminal.read(), QByteArray("\r\x1b[JOUT: /p/a.jpg\n12/340 done, 3 fai\xe2\x80\xa6\r"));

  toolkit::clearStatusLine();
  toolkit::writeErrorLine(QStringLiteral("Done."));
  EXPECT_EQ(terminal.take(), QByteArray("\r\x1b[JDone.\n"));
}

TEST(ConsoleTest, NoStatusLineOffATerminal) {
  testsupport::StderrCapture capture;
  EXPECT_FALSE(toolkit::statusLineShown());
  toolkit::setStatusLine(QStringLiteral("1/2 done"));
  toolkit::writeErrorLine(QStringLiteral("line"));
  toolkit::clearStatusLine();
  EXPECT_EQ(capture.take(), QByteArray("line\n"));
}

TEST(ConsoleTest, LinesFromManyThreadsNeverCutIntoEachOther) {
  testsupport::StdoutCapture capture;
  std::vector<std::thread> threads;
  const QString line = QString(300, QLatin1Char('x'));
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < 200; ++i) toolkit::writeLine(QString::number(t) + line);
    });
  }
  for (auto& thread : threads) thread.join();
  const QByteArray printed = capture.take();
  const QList<QByteArray> lines = printed.split('\n');
  ASSERT_EQ(lines.size(), 8 * 200 + 1);
  EXPECT_TRUE(lines.last().isEmpty());
  for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
    ASSERT_EQ(lines[i].size(), 301) << "line " << i << " was cut";
    ASSERT_TRUE(lines[i].mid(1) == line.toUtf8()) << "line " << i << " was mixed";
  }
}

}  // namespace
