/*
 * Checks the names that files bear while they are being written, and the clearing away of those
 * that a killed program left. next() makes a name that is new within the process and carries its
 * pid, pidOf() reads the pid back, and removeLeftBehind() deletes the work files in a folder whose
 * process has ended. The three have to agree on one form of name, or a living program's file could
 * be lost or a dead one's stay for good.
 */
#include "app/src/process/work_name.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QSet>
#include <QStringList>
#include <thread>
#include <vector>

#include <unistd.h>

#include "tests/support/qt_printers.h"
#include "tests/support/sandbox.h"

namespace {

TEST(WorkNameTest, NamesAreShortHiddenPngsThatCarryThisProcess) {
  const qint64 self = ::getpid();
  QSet<QString> seen;
  for (int i = 0; i < 100; ++i) {
    const QString name = WorkName::next();
    EXPECT_TRUE(name.startsWith(QLatin1Char('.'))) << name.toStdString();
    EXPECT_TRUE(name.endsWith(QStringLiteral(".png"))) << name.toStdString();
    // With exiftool's longest addition a work name stays far below the
    // file system's 255 bytes, whatever the photo is called.
    EXPECT_LE((name + QStringLiteral("_exiftool_tmp")).toUtf8().size(), 64);
    EXPECT_EQ(WorkName::pidOf(name), self) << name.toStdString();
    seen.insert(name);
  }
  EXPECT_EQ(seen.size(), 100) << "every name is new";
}

TEST(WorkNameTest, WorkersAtOnceNeverShareAName) {
  // The four lists exist before the threads start, so the references they capture stay valid. Each
  // thread fills its own list, which leaves next() as the only thing they share.
  std::vector<QStringList> names(4);
  std::vector<std::thread> workers;
  for (QStringList& mine : names) {
    workers.emplace_back([&mine] {
      for (int i = 0; i < 500; ++i) mine << WorkName::next();
    });
  }
  for (std::thread& worker : workers) worker.join();
  QSet<QString> all;
  for (const QStringList& mine : names) all.unite(QSet<QString>(mine.begin(), mine.end()));
  // Four times 500 names make 2000 only if none was given out twice, as a set keeps one of each.
  EXPECT_EQ(all.size(), 2000);
}

TEST(WorkNameTest, ThePidIsReadOnlyFromAWorkNameOrWhatExiftoolAddsToIt) {
  struct Case {
    const char* name;
    std::optional<qint64> pid;
  };
  // An addition must match to its end, so _exiftool_tmp2 is refused. A pid is plain digits without
  // a leading zero: 017 is not read as 17, and 0 is no pid. Twenty nines do not fit in a qint64
  // and give nothing instead of a wrapped number.
  const Case cases[] = {
      {".zr-4242-1.png", 4242},
      {".zr-4194304-18446744.png", 4194304},
      {".zr-17-3.png_exiftool_tmp", 17},
      {".zr-17-3.png_original", 17},
      {".zr-17-3.png_record", 17},
      // Not ours, or not a work file.
      {"cat.png", std::nullopt},
      {"zr-17-3.png", std::nullopt},
      {".zr-17-3.PNG", std::nullopt},
      {".zr-17-3.png.bak", std::nullopt},
      {".zr-17-3.png_exiftool_tmp2", std::nullopt},
      {".zr--3.png", std::nullopt},
      {".zr-17-.png", std::nullopt},
      {".zr-0-1.png", std::nullopt},
      {".zr-017-1.png", std::nullopt},
      {".zr-x17-1.png", std::nullopt},
      {".zr-17-1-2.png", std::nullopt},
      {".zr-99999999999999999999-1.png", std::nullopt},
      // The stand-in beside a result is the EXIF copy's, not a work file.
      {".zr-exif-17-3.jpg", std::nullopt},
      // The name an earlier version gave its work files.
      {".cat.png.part-17.png", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WorkName::pidOf(QString::fromLatin1(c.name)), c.pid) << c.name;
  }
}

TEST(WorkNameTest, WhatKilledProgramsLeftBehindGoesAndWhatRunningOnesWriteStays) {
  testsupport::Sandbox sandbox;
  QProcess ended;
  ended.start(QStringLiteral("/bin/true"));
  // The pid has to be read before the wait, because QProcess reports 0 once the process has ended.
  const qint64 pid = ended.processId();
  ended.waitForFinished();
  ASSERT_GT(pid, 0);
  const QString dead = QString::number(pid);
  const QString own = QString::number(QCoreApplication::applicationPid());
  const QStringList gone{QStringLiteral(".zr-") + dead + QStringLiteral("-3.png"),
                         QStringLiteral(".zr-") + dead + QStringLiteral("-3.png_original"),
                         QStringLiteral(".zr-") + dead + QStringLiteral("-4.png_exiftool_tmp")};
  // The last two names hold no pid, so nothing marks them as left behind: the .zr- prefix alone is
  // not enough.
  const QStringList kept{QStringLiteral(".zr-") + own + QStringLiteral("-1.png"),  // this program
                         QStringLiteral(".zr-1-7.png"),  // a program that runs (init)
                         QStringLiteral("cat.png"), QStringLiteral(".zr-notes.txt")};
  for (const QString& name : gone + kept) sandbox.writeFile(QStringLiteral("u2net/") + name, "x");

  EXPECT_EQ(WorkName::removeLeftBehind(sandbox.path(QStringLiteral("u2net"))), gone.size());
  // The names start with a dot, and entryList leaves such files out unless Hidden is given.
  QStringList left =
      QDir(sandbox.path(QStringLiteral("u2net"))).entryList(QDir::Files | QDir::Hidden, QDir::Name);
  QStringList expected = kept;
  expected.sort();
  EXPECT_EQ(left, expected);
  // A folder that does not exist counts as nothing removed.
  EXPECT_EQ(WorkName::removeLeftBehind(sandbox.path(QStringLiteral("nowhere"))), 0);
}

}  // namespace
