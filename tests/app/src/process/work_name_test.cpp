#include "app/src/process/work_name.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QSet>
#include <QStringList>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <ctime>
#include <memory>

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
  const Case cases[] = {
      {".zr-4242-1.png", 4242},
      {".zr-4242-0a1b2c3d.png", 4242},
      {".zr-17-ffffffff.png_record", 17},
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
      {".zr-17-0A1B.png", std::nullopt},
      {".zr-17-0a1b2c3d0a1b2c3d0.png", std::nullopt},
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

// A program that holds a file's lock, as a job holds its work file's, for as
// long as the object lives; `prefix` runs it some other way (in a namespace
// of its own).
class LockHolder {
 public:
  explicit LockHolder(const QString& file, const QStringList& prefix = {}) {
    QStringList command = prefix;
    command << QStringLiteral("flock") << file << QStringLiteral("sh") << QStringLiteral("-c")
            << QStringLiteral("echo held; exec sleep 60");
    process_.start(command.takeFirst(), command);
    held_ = process_.waitForReadyRead(10000) && process_.readAll().startsWith("held");
  }
  ~LockHolder() {
    process_.kill();
    process_.waitForFinished();
  }
  bool held() const { return held_; }

 private:
  QProcess process_;
  bool held_ = false;
};

// A process id that runs no more.
QString deadPid() {
  QProcess ended;
  ended.start(QStringLiteral("/bin/true"));
  const qint64 pid = ended.processId();
  ended.waitForFinished();
  return QString::number(pid);
}

void age(const QString& path, int seconds) {
  const struct timespec then[2] = {{::time(nullptr) - seconds, 0}, {::time(nullptr) - seconds, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), then, 0), 0);
}

TEST(WorkNameTest, OnlyWhatNoRunningProgramHoldsAndIsOlderThanAMinuteGoes) {
  const QString dead = QStringLiteral(".zr-") + deadPid();
  const QString own = QStringLiteral(".zr-") + QString::number(QCoreApplication::applicationPid());
  struct Case {
    QString name;
    int ageSeconds;
    bool lockedByAnother;  // a live program holds its work file's lock
    bool goes;
  };
  const Case cases[] = {
      {dead + QStringLiteral("-0000000a.png"), 120, false, true},
      {dead + QStringLiteral("-0000000a.png_original"), 120, false, true},
      {dead + QStringLiteral("-0000000b.png_exiftool_tmp"), 120, false, true},
      {dead + QStringLiteral("-3.png"), 120, false, true},  // an older version's name
      // Made a moment ago and maybe not locked yet.
      {dead + QStringLiteral("-0000000c.png"), 5, false, false},
      // The process id means nothing in another namespace: the lock decides,
      // for the work file and the files beside it.
      {dead + QStringLiteral("-0000000d.png"), 120, true, false},
      {dead + QStringLiteral("-0000000d.png_exiftool_tmp"), 120, true, false},
      {own + QStringLiteral("-0000000e.png"), 120, true, false},
      {QStringLiteral("cat.png"), 120, false, false},
      {QStringLiteral(".zr-notes.txt"), 120, false, false},
  };
  testsupport::Sandbox sandbox;
  std::vector<std::unique_ptr<LockHolder>> holders;
  QStringList kept;
  for (const Case& c : cases) {
    const QString path = sandbox.writeFile(QStringLiteral("u2net/") + c.name, "x");
    age(path, c.ageSeconds);
    if (c.lockedByAnother && !c.name.contains(QLatin1Char('_'))) {
      holders.push_back(std::make_unique<LockHolder>(path));
      ASSERT_TRUE(holders.back()->held()) << c.name.toStdString();
    }
    if (!c.goes) kept << c.name;
  }
  // The holder's open and lock do not change the file's age.
  for (const Case& c : cases) age(sandbox.path(QStringLiteral("u2net/") + c.name), c.ageSeconds);

  EXPECT_EQ(WorkName::removeLeftBehind(sandbox.path(QStringLiteral("u2net"))),
            std::size(cases) - kept.size());
  kept.sort();
  EXPECT_EQ(
      QDir(sandbox.path(QStringLiteral("u2net"))).entryList(QDir::Files | QDir::Hidden, QDir::Name),
      kept);
  EXPECT_EQ(WorkName::removeLeftBehind(sandbox.path(QStringLiteral("nowhere"))), 0);
}

// A program in a PID namespace of its own (a container, a sandboxed app) is
// seen by its lock.
TEST(WorkNameTest, AWorkFileHeldFromAnotherPidNamespaceStays) {
  testsupport::Sandbox sandbox;
  const QString work =
      sandbox.writeFile(QStringLiteral("u2net/.zr-") + deadPid() + QStringLiteral("-0a1b2c3d.png"));
  age(work, 3600);
  LockHolder holder(work, {QStringLiteral("unshare"), QStringLiteral("-pf")});
  if (!holder.held()) GTEST_SKIP() << "no PID namespace can be made here (unshare -pf needs root)";
  age(work, 3600);
  EXPECT_EQ(WorkName::removeLeftBehind(sandbox.path(QStringLiteral("u2net"))), 0);
  EXPECT_TRUE(QFile::exists(work));
}

TEST(WorkNameTest, AModelFolderThatIsALinkIsNotSwept) {
  testsupport::Sandbox sandbox;
  const QString work =
      sandbox.writeFile(QStringLiteral("elsewhere/.zr-") + deadPid() + QStringLiteral("-1.png"));
  age(work, 3600);
  ASSERT_TRUE(QFile::link(sandbox.path(QStringLiteral("elsewhere")),
                          sandbox.path(QStringLiteral("u2net"))));
  EXPECT_EQ(WorkName::removeLeftBehind(sandbox.path(QStringLiteral("u2net"))), 0);
  EXPECT_TRUE(QFile::exists(work));
}

}  // namespace
