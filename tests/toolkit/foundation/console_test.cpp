#include "toolkit/foundation/console.h"

#include <QByteArrayList>
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "tests/support/stdout_capture.h"

namespace {

TEST(ConsoleTest, ColouredTextUsesTheSgrBytes) {
  EXPECT_EQ(toolkit::colored(toolkit::ansi::kYellow, QStringLiteral("hi")).toUtf8(),
            QByteArray("\x1b[33mhi\x1b[0m"));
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
