#include "app/tools/services/exif_session.h"

#include <gtest/gtest.h>
#include <QColorSpace>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QThread>
#include <csignal>
#include <memory>
#include <thread>

#include "app/tools/services/exif_service.h"
#include "tests/support/exif_probe.h"
#include "tests/support/fixtures.h"
#include "tests/support/fresh_context.h"
#include "tests/support/stdout_capture.h"
#include "tests/support/tool_sandbox.h"
#include "toolkit/foundation/child_process.h"

namespace {

using testsupport::inFreshContext;
using testsupport::StdoutCapture;
using testsupport::ToolSandbox;
using toolkit::File;
namespace exif = testsupport::exif;

const QString kExiftool = QStringLiteral("/usr/bin/exiftool");
const QStringList kTags = {QStringLiteral("Make"), QStringLiteral("Model"),
                           QStringLiteral("Orientation#")};
const QMap<QString, QString> kCameraTags = {{QStringLiteral("Make"), QStringLiteral("Canon")},
                                            {QStringLiteral("Model"), QStringLiteral("EOS R5")}};

// Gives an empty array for an empty file and also for one that cannot be opened.
QByteArray contentsOf(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Names only, with hidden entries included, so that a leftover backup or temporary file is seen.
QStringList entriesOf(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

// An exiftool that speaks the kept-running protocol and hands each command
// to the real one, unless `fault` says otherwise: "hang" never answers its
// first command; "second" ends with a message on its second command (a copy
// ended between its steps).
QByteArray keptExiftool(const char* fault) {
  // Arguments arrive one to a line until a line that starts with "-execute"; "-execute7" is
  // answered with "{ready7}" on stdout. The text after -echo4 goes to stderr once the command is
  // done, with ${status} replaced by the real exit code, so each command must carry that option.
  // The real tool's stdout is sent to stderr to keep stdout for the ready lines alone. "False"
  // right after "-stay_open" ends the script with 0. The fault is pasted between single quotes in
  // the Python source, so it must not contain one.
  return QByteArray(
             "#!/usr/bin/python3\n"
             "import subprocess, sys, time\n"
             "fault = '") +
         fault +
         "'\n"
         "arguments, commands = [], 0\n"
         "for raw in sys.stdin:\n"
         "    line = raw.rstrip('\\n')\n"
         "    if line == 'False' and arguments == ['-stay_open']: sys.exit(0)\n"
         "    if not line.startswith('-execute'):\n"
         "        arguments.append(line); continue\n"
         "    commands += 1\n"
         "    at = arguments.index('-echo4'); echo = arguments[at + 1]; del arguments[at:at + 2]\n"
         "    if fault == 'hang': time.sleep(1000)\n"
         "    if fault == 'second' and commands == 2:\n"
         "        sys.stderr.write('Error: ended between its steps\\n'); sys.exit(1)\n"
         "    status = subprocess.call(['/usr/bin/exiftool'] + arguments, stdout=sys.stderr)\n"
         "    sys.stderr.write(echo.replace('${status}', str(status)) + '\\n'); "
         "sys.stderr.flush()\n"
         "    print('{ready' + line[8:] + '}', flush=True)\n"
         "    arguments = []\n";
}

class ExifSessionTest : public testing::Test {
 protected:
  // Needed for the one-off copies, since ExifService looks for exiftool on the search path while a
  // session is given its path.
  void SetUp() override { sandbox.setPath({testsupport::realExiftoolFolder()}); }

  QString photoWithExif(const QString& relative) {
    const QString photo = sandbox.writeFile(relative, testsupport::tinyJpeg());
    exif::write(photo, kCameraTags);
    return photo;
  }

  ToolSandbox sandbox;
};

// The kept exiftool runs the same steps as a one-off one: the two results are
// the same bytes, for a photo with tags, one without, one stored sideways
// whose result was turned upright and one whose result kept its layout, and
// one with a colour profile.
TEST_F(ExifSessionTest, WritesWhatAOneOffCopyWrites) {
  const auto image = [](int width, int height, bool profile) {
    QImage picture(width, height, QImage::Format_ARGB32);
    picture.fill(Qt::darkCyan);
    if (profile) picture.setColorSpace(QColorSpace(QColorSpace::AdobeRgb));
    return picture;
  };
  // The tags and the profile go into the photo only; result is the size of the cut-out, which
  // decides what becomes of the orientation.
  struct Case {
    const char* name;
    QMap<QString, QString> tags;
    QSize photo, result;
    bool profile;
  };
  // Orientation 6 on a photo stored as 48 x 32 means 32 x 48 when upright. The two cases that use
  // it differ only in whether the result has the turned or the stored size.
  const QMap<QString, QString> sideways = {{QStringLiteral("Orientation#"), QStringLiteral("6")},
                                           {QStringLiteral("Make"), QStringLiteral("Canon")}};
  const Case cases[] = {
      {"camera tags", kCameraTags, {48, 32}, {48, 32}, false},
      {"no tags", {}, {48, 32}, {48, 32}, false},
      {"sideways, result turned", sideways, {48, 32}, {32, 48}, false},
      {"sideways, layout kept", sideways, {48, 32}, {48, 32}, false},
      {"colour profile", kCameraTags, {48, 32}, {48, 32}, true},
  };
  // One session serves all the cases, so anything that exiftool kept from one copy to the next
  // would show up as a difference in a later case.
  ExifSession session(kExiftool);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString photo = sandbox.path(QStringLiteral("photo.jpg"));
    ASSERT_TRUE(image(c.photo.width(), c.photo.height(), c.profile).save(photo, "JPEG"));
    // Without tags the photo stays as Qt saved it, which gives the case with nothing to copy.
    if (!c.tags.isEmpty()) exif::write(photo, c.tags);
    const QString oneOff = sandbox.path(QStringLiteral("one-off.png"));
    const QString kept = sandbox.path(QStringLiteral("kept.png"));
    // Both targets start from the same picture and never get a profile here, so a difference
    // between them, or a profile in them, can only come from the copy.
    for (const QString& result : {oneOff, kept}) {
      ASSERT_TRUE(image(c.result.width(), c.result.height(), false).save(result, "PNG"));
    }

    StdoutCapture capture;
    const ToolResult<File> byOneOff =
        inFreshContext([&] { return ExifService::instance().copyExif(File(photo), File(oneOff)); });
    const ToolResult<File> byKept = session.copyExif(File(photo), File(kept));
    capture.take();

    ASSERT_TRUE(byOneOff.ok()) << byOneOff.failure().reason.toStdString();
    ASSERT_TRUE(byKept.ok()) << byKept.failure().reason.toStdString();
    EXPECT_EQ(byKept.value().path(), kept);
    // Comparing bytes also covers what kTags does not name, such as the colour profile.
    EXPECT_EQ(contentsOf(kept), contentsOf(oneOff));
    EXPECT_EQ(exif::read(kept, kTags), exif::read(oneOff, kTags));
    EXPECT_FALSE(QFileInfo::exists(kept + QStringLiteral("_original")));
  }
}

// One exiftool, started with the first copy and printed once, does every
// copy; it ends with the session.
TEST_F(ExifSessionTest, OneExiftoolServesCopyAfterCopy) {
  const QString photo = photoWithExif(QStringLiteral("cat.jpg"));
  // Declared outside the block so that the process can still be looked up after the session is
  // destroyed.
  qint64 pid = 0;
  StdoutCapture capture;
  {
    ExifSession session(kExiftool);
    EXPECT_EQ(session.pid(), 0) << "nothing starts before the first copy";
    for (int i = 0; i < 3; ++i) {
      const QString result =
          sandbox.writeFile(QStringLiteral("u2net/cat%1.png").arg(i), testsupport::tinyPng());
      ASSERT_TRUE(session.copyExif(File(photo), File(result)).ok());
      EXPECT_EQ(exif::read(result, {QStringLiteral("Make")})[QStringLiteral("Make")],
                QStringLiteral("Canon"));
      // Taken after the first copy; the two later rounds must report the same process.
      if (i == 0) pid = session.pid();
      EXPECT_EQ(session.pid(), pid);
    }
    // Without this, a session that reported 0 after each copy would pass the comparison in the
    // loop.
    ASSERT_NE(pid, 0);
  }
  // One line for three copies. "-@ -" makes exiftool read its arguments from stdin, so the photo
  // names do not appear in it.
  EXPECT_EQ(capture.take(), "[PROCESS] /usr/bin/exiftool -stay_open True -@ -\n");
  // Linux keeps this entry until the parent has collected the ended process, so the session must
  // wait for exiftool and not merely tell it to end.
  EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/proc/%1/cmdline").arg(pid)))
      << "exiftool ended with the session";
}

// An exiftool that ends while it waits for the next photo (killed from
// outside) costs no photo: the next copy starts another one.
TEST_F(ExifSessionTest, AnExiftoolThatEndedWhileIdleIsStartedAgain) {
  const QString photo = photoWithExif(QStringLiteral("cat.jpg"));
  StdoutCapture capture;
  ExifSession session(kExiftool);
  const QString first = sandbox.writeFile(QStringLiteral("u2net/cat1.png"), testsupport::tinyPng());
  ASSERT_TRUE(session.copyExif(File(photo), File(first)).ok());
  const qint64 killed = session.pid();
  ASSERT_NE(killed, 0);
  // SIGKILL cannot be caught, so exiftool ends without answering or closing anything in an orderly
  // way.
  ASSERT_EQ(::kill(static_cast<pid_t>(killed), SIGKILL), 0);
  // Leaves time for the process to die, so that the next copy meets one that is already gone and
  // not one that ends halfway through.
  QThread::msleep(100);

  const QString second =
      sandbox.writeFile(QStringLiteral("u2net/cat2.png"), testsupport::tinyPng());
  const ToolResult<File> copied = session.copyExif(File(photo), File(second));

  ASSERT_TRUE(copied.ok()) << copied.failure().reason.toStdString();
  EXPECT_EQ(exif::read(second, {QStringLiteral("Make")})[QStringLiteral("Make")],
            QStringLiteral("Canon"));
  // Both checks are needed: a different id alone would also be met by 0, which stands for no
  // running exiftool.
  EXPECT_NE(session.pid(), killed);
  EXPECT_NE(session.pid(), 0);
  EXPECT_EQ(capture.take().count("[PROCESS]"), 2) << "one line for each exiftool started";
}

// exiftool reads its arguments a line each: names that a line would change
// go as C strings, and the few that cannot go so at all are handed to a
// one-off exiftool. Each photo gets its own tags and nothing else stays.
TEST_F(ExifSessionTest, AnyPhotoNameReachesExiftoolWhole) {
  const struct {
    const char* name;
    QString file;
    bool oneOff;
  } cases[] = {
      {"a line break", QStringLiteral("line\nbreak.jpg"), false},
      {"a carriage return at the end", QStringLiteral("return.jpg\r"), false},
      {"a tab, quotes and backslashes", QStringLiteral("tab\t\"quoted\" back\\slash.jpg"), false},
      {"hash and blanks", QStringLiteral("#1  two blanks .jpg"), false},
      {"percent codes", QStringLiteral("50%off %d.jpg"), false},
      {"dollar and at, plain", QStringLiteral("$HOME@host.jpg"), false},
      {"dollar and at with a line break", QStringLiteral("$HOME\n@host.jpg"), true},
  };
  ExifSession session(kExiftool);
  int model = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString photo =
        sandbox.writeFile(QStringLiteral("photos/") + c.file, testsupport::tinyJpeg());
    const QMap<QString, QString> tags = {
        {QStringLiteral("Make"), QStringLiteral("Canon")},
        {QStringLiteral("Model"), QStringLiteral("R%1").arg(++model)}};
    exif::write(photo, tags);
    const QString folder =
        sandbox.makeDir(QStringLiteral("photos/u2net ") + QString::number(model));
    const QString result = folder + QLatin1Char('/') + c.file + QStringLiteral(".png");
    {
      QFile out(result);
      ASSERT_TRUE(out.open(QIODevice::WriteOnly));
      out.write(testsupport::tinyPng());
    }

    StdoutCapture capture;
    // Each copy on a thread of its own, as the session goes from one photo's
    // worker thread to the next's: handed over each time.
    const ToolResult<File> copied = inFreshContext([&] {
      ToolResult<File> done = session.copyExif(File(photo), File(result));
      session.handOver();
      return done;
    });
    const QByteArray printed = capture.take();

    ASSERT_TRUE(copied.ok()) << copied.failure().reason.toStdString();
    EXPECT_EQ(exif::read(result, {QStringLiteral("Make"), QStringLiteral("Model")}), tags);
    EXPECT_EQ(entriesOf(folder), QStringList{c.file + QStringLiteral(".png")});
    EXPECT_EQ(printed.contains("-tagsFromFile"), c.oneOff) << printed.toStdString();
  }
}

// Each way a copy fails leaves the cut-out as it was with nothing of
// exiftool's beside it, and the session goes on with the next copy.
TEST_F(ExifSessionTest, AFailedCopyLeavesTheCutOutAsItWasAndTheNextOneWorks) {
  // No case here succeeds, so unlike the table for the service the kind is not optional. The
  // reason is again only the start of the expected text.
  struct Case {
    const char* name;
    QByteArray exiftool;  // empty: the real one
    bool photoThere;
    QByteArray target;
    ToolFailureKind kind;
    QString reason;
  };
  const Case cases[] = {
      {"the photo is gone",
       {},
       false,
       testsupport::tinyPng(),
       ToolFailureKind::inputMissing,
       QStringLiteral("the photo or its cut-out is no longer there")},
      {"the cut-out is no image",
       {},
       true,
       "not an image",
       ToolFailureKind::toolFailed,
       QStringLiteral("exiftool exited with 1: Error: ")},
      {"cannot start", "#!/nonexistent/perl\n", true, testsupport::tinyPng(),
       ToolFailureKind::couldNotStart, QStringLiteral("Cannot start ")},
      // Its first step wrote the photo's tags: the cut-out goes back.
      {"ended between its steps", keptExiftool("second"), true, testsupport::tinyPng(),
       ToolFailureKind::toolFailed,
       QStringLiteral("exiftool exited with 1: Error: ended between its steps")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ToolSandbox local;
    local.setPath({testsupport::realExiftoolFolder()});
    // The session gets the script by its path, so the real exiftool on the search path does not
    // take its place.
    const QString exiftool =
        c.exiftool.isEmpty() ? kExiftool
                             : local.writeExecutable(QStringLiteral("exif/exiftool"), c.exiftool);
    const QString photo = local.path(QStringLiteral("photos/cat.jpg"));
    if (c.photoThere) {
      local.writeFile(QStringLiteral("photos/cat.jpg"), testsupport::tinyJpeg());
      exif::write(photo, kCameraTags);
    }
    const QString target = local.writeFile(QStringLiteral("photos/u2net/cat.png"), c.target);
    StdoutCapture capture;
    ExifSession session(exiftool);

    const ToolResult<File> copied = session.copyExif(File(photo), File(target));

    ASSERT_FALSE(copied.ok());
    EXPECT_EQ(copied.failure().kind, c.kind);
    EXPECT_TRUE(copied.failure().reason.startsWith(c.reason))
        << copied.failure().reason.toStdString();
    EXPECT_EQ(contentsOf(target), c.target) << "the cut-out is as it was";
    EXPECT_EQ(entriesOf(local.path(QStringLiteral("photos/u2net"))),
              QStringList{QStringLiteral("cat.png")});

    // Only the real exiftool is asked again, as the scripts would fail in the same way a second
    // time. The photo is written anew because one case began without it. This comes after the
    // folder was listed, since it adds a second file there.
    if (c.exiftool.isEmpty()) {
      local.writeFile(QStringLiteral("photos/cat.jpg"), testsupport::tinyJpeg());
      exif::write(photo, kCameraTags);
      const QString next =
          local.writeFile(QStringLiteral("photos/u2net/dog.png"), testsupport::tinyPng());
      EXPECT_TRUE(session.copyExif(File(photo), File(next)).ok());
    }
  }
}

// A stop of the work a copy runs for ends exiftool: the copy counts as
// stopped, the cut-out is as it was, and the next copy starts a new exiftool.
TEST_F(ExifSessionTest, AStopEndsTheCopyItsExiftoolWithIt) {
  const QString photo = photoWithExif(QStringLiteral("cat.jpg"));
  const QString target = sandbox.writeFile(QStringLiteral("u2net/cat.png"), testsupport::tinyPng());
  // Sleeps on its first command without answering, so the copy is still waiting when the stop
  // comes.
  const QString exiftool =
      sandbox.writeExecutable(QStringLiteral("exif/exiftool"), keptExiftool("hang"));
  // Shared by this test, the scope around the copy and the stopping thread; exiftool is counted in
  // it while it runs.
  const auto group = std::make_shared<toolkit::ChildProcessGroup>();
  StdoutCapture capture;
  ExifSession session(exiftool);

  // Waits until exiftool has joined the group, as an earlier stop would find nothing to end, and
  // then a little longer so that the copy has got as far as waiting for its answer.
  std::thread stopper([&] {
    while (group->running() == 0) QThread::msleep(5);
    QThread::msleep(100);
    group->terminate();
  });
  // The lambda keeps the scope to this one copy: the group stops being the current one as soon as
  // the copy returns.
  const ToolResult<File> copied = [&] {
    const toolkit::ChildProcessScope scope(group);
    return session.copyExif(File(photo), File(target));
  }();
  // Joined before the first ASSERT, which can leave the test: destroying a thread that is still
  // joinable ends the whole program.
  stopper.join();

  ASSERT_FALSE(copied.ok());
  // A kind of its own, so a caller can tell a stop that was asked for from an exiftool that failed
  // by itself.
  EXPECT_EQ(copied.failure().kind, ToolFailureKind::stopped);
  EXPECT_EQ(copied.failure().reason, QStringLiteral("exiftool was stopped while it ran"));
  EXPECT_EQ(contentsOf(target), testsupport::tinyPng());
  EXPECT_EQ(entriesOf(sandbox.path(QStringLiteral("u2net"))),
            QStringList{QStringLiteral("cat.png")});
  // No process is held after a stop, which is the same state as before a first copy.
  EXPECT_EQ(session.pid(), 0);
  EXPECT_EQ(group->running(), 0) << "exiftool left the group with the copy";
}

}  // namespace
