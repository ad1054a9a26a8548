#include <gtest/gtest.h>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <ctime>
#include <functional>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/tools/services/exif_service.h"
#include "tests/support/exif_probe.h"
#include "tests/support/fixtures.h"
#include "tests/support/fresh_context.h"
#include "tests/support/qt_printers.h"
#include "tests/support/scoped_env.h"
#include "tests/support/stdout_capture.h"
#include "tests/support/tool_sandbox.h"
#include "toolkit/foundation/child_process.h"

// exiftool reads "%d", "%f", "%e"... in the -tagsFromFile name as codes for
// parts of the target's path. A photo whose path holds "%" must still lend its
// own tags, never those of another file, wherever its stand-in has to go, and
// nothing may be left behind in the user's folders or in the program's own.
namespace {

using testsupport::inFreshContext;
using testsupport::StdoutCapture;
using testsupport::ToolSandbox;
using toolkit::File;
namespace exif = testsupport::exif;

const QStringList kTags = {QStringLiteral("Make"), QStringLiteral("Model")};
const QMap<QString, QString> kCameraTags = {{QStringLiteral("Make"), QStringLiteral("Canon")},
                                            {QStringLiteral("Model"), QStringLiteral("EOS R5")}};

QByteArray processLine(const QString& source, const QString& target) {
  return "[PROCESS] /usr/bin/exiftool -fast -tagsFromFile " + source.toUtf8() +
         " -exif -icc_profile " + target.toUtf8() + " -execute -fast -tagsFromFile " +
         source.toUtf8() +
         " -IFD0:Orientation#<${Orientation#;$_=1} -IFD1:all= " + target.toUtf8() + "\n";
}

// Every entry below `folder`, hidden ones and dangling links too, relative to
// it and sorted.
QStringList entriesUnder(const QString& folder) {
  QStringList entries;
  QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) entries << QDir(folder).relativeFilePath(it.next());
  entries.sort();
  return entries;
}

// The id of a process that has ended.
qint64 endedProcessId() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

// Makes a file, or a link itself, look two minutes old.
void age(const QString& path) {
  const struct timespec then[2] = {{::time(nullptr) - 120, 0}, {::time(nullptr) - 120, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), then, AT_SYMLINK_NOFOLLOW),
            0);
}

QString self() {
  return QString::number(::getpid());
}

class ExifStandInTest : public testing::Test {
 protected:
  void SetUp() override {
    sandbox.setPath({testsupport::realExiftoolFolder()});
    // A decoy that "%d"/"%f" codes could point exiftool at instead.
    decoy = sandbox.writeFile(QStringLiteral("photos/out/t.png"), testsupport::tinyPng());
    exif::write(decoy, {{QStringLiteral("Make"), QStringLiteral("Decoy")}});
  }

  QString photoWithExif(const QString& relative) {
    const QString photo = sandbox.writeFile(relative, testsupport::tinyJpeg());
    exif::write(photo, kCameraTags);
    return photo;
  }

  // The copy as a background worker runs it, with what it printed.
  std::optional<File> copy(const QString& source, const QString& target, QByteArray* printed) {
    StdoutCapture capture;
    auto result = inFreshContext([&] {
      ExifService& service = ExifService::instance();
      EXPECT_TRUE(service.isPresent());
      return service.doCopy(File(source), File(target));
    });
    *printed = capture.take();
    return result;
  }

  QString ownFolder() const {
    return sandbox.rooted(QStringLiteral("/run/user")) + QStringLiteral("/zr/cutwell/exif-links");
  }

  ToolSandbox sandbox;
  QString decoy;
};

TEST_F(ExifStandInTest, ThePhotoGoesThroughAPlainLinkInTheProgramsOwnFolder) {
  struct Case {
    const char* photo;
    const char* linkExtension;
  };
  const Case cases[] = {
      {"photos/50%off.jpeg", ".jpeg"},
      {"photos/a%dx%f.jpeg", ".jpeg"},
      {"photos/%%d.jpeg", ".jpeg"},
      {"photos/100%e", ""},
      {"photos/50%/cat.JPG", ".JPG"},
      // The backslash makes the rest of the path the name, whose extension
      // after the last dot is "jpg" in one case and "d/50%off" in the other.
      {"photos/x\\y.d/50%off.jpg", ".jpg"},
      {"photos/x\\y.d/50%off", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.photo);
    const QString source = photoWithExif(QString::fromUtf8(c.photo));
    const QString target = sandbox.writeFile(QStringLiteral("photos/out/%1.png").arg(&c - cases),
                                             testsupport::tinyPng());
    const QStringList before = entriesUnder(sandbox.path(QStringLiteral("photos")));
    const qsizetype linksBefore = sandbox.env().madeLinks().size();

    QByteArray printed;
    const auto result = copy(source, target, &printed);

    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(exif::read(target, kTags), kCameraTags);
    EXPECT_EQ(printed, processLine(source, target));
    const QStringList links = sandbox.env().madeLinks().mid(linksBefore);
    ASSERT_EQ(links.size(), 1);
    const QRegularExpression plainName(
        QStringLiteral("^%1-[0-9a-f]{8}%2$")
            .arg(self(), QRegularExpression::escape(QString::fromUtf8(c.linkExtension))));
    EXPECT_EQ(QFileInfo(links[0]).path(), ownFolder());
    EXPECT_TRUE(plainName.match(QFileInfo(links[0]).fileName()).hasMatch())
        << links[0].toStdString();
    EXPECT_EQ(entriesUnder(ownFolder()), QStringList());
    EXPECT_EQ(entriesUnder(sandbox.path(QStringLiteral("photos"))), before);
  }
  struct stat info {};
  ASSERT_EQ(::stat(QFile::encodeName(ownFolder()).constData(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  EXPECT_EQ(exif::read(decoy, kTags)[QStringLiteral("Make")], QStringLiteral("Decoy"));
}

TEST_F(ExifStandInTest, TheTemporaryFolderSettingPlaysNoPart) {
  const QString percentTmp = sandbox.makeDir(QStringLiteral("tmp 50%d"));
  for (const QString& tmp : {sandbox.path(QStringLiteral("no/such/tmp")), percentTmp}) {
    SCOPED_TRACE(tmp.toStdString());
    testsupport::ScopedEnvVar tmpdir("TMPDIR", tmp.toUtf8());
    const QString source = photoWithExif(QStringLiteral("photos/50%off.jpeg"));
    const QString target =
        sandbox.writeFile(QStringLiteral("photos/u2net/cat.png"), testsupport::tinyPng());
    QByteArray printed;
    const auto result = copy(source, target, &printed);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(exif::read(target, kTags), kCameraTags);
    EXPECT_EQ(printed, processLine(source, target));
  }
  EXPECT_FALSE(QFileInfo::exists(sandbox.path(QStringLiteral("no"))));
  EXPECT_EQ(entriesUnder(percentTmp), QStringList());
}

// Each way the program's own folder can be unfit sends the stand-in beside the
// result, hidden, and takes it away again; a hidden stand-in that a run which
// ended abruptly left there goes too.
TEST_F(ExifStandInTest, AnUnfitOwnFolderSendsTheLinkBesideTheResult) {
  const QString elsewhere = sandbox.makeDir(QStringLiteral("elsewhere"));
  struct Case {
    const char* name;
    std::function<void()> spoil;
  };
  const Case cases[] = {
      {"runtime folder with % in its path",
       [&] { sandbox.env().setUserRuntimeFolder(sandbox.makeDir(QStringLiteral("run 100%d"))); }},
      {"runtime folder is a file",
       [&] { sandbox.env().setUserRuntimeFolder(sandbox.writeFile(QStringLiteral("run-file"))); }},
      {"no runtime folder known", [&] { sandbox.env().setUserRuntimeFolder(QString()); }},
      {"own folder is a link to another folder",
       [&] {
         QDir().mkpath(QFileInfo(ownFolder()).path());
         ASSERT_TRUE(QFile::link(elsewhere, ownFolder()));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sandbox.env().setUserRuntimeFolder(sandbox.rooted(QStringLiteral("/run/user")));
    c.spoil();
    const QString source = photoWithExif(QStringLiteral("photos/50%off.jpeg"));
    const QString resultFolder = sandbox.makeDir(QStringLiteral("photos/u2net"));
    const QString target =
        sandbox.writeFile(QStringLiteral("photos/u2net/cat.png"), testsupport::tinyPng());
    const QString stale =
        resultFolder + QStringLiteral("/.zr-exif-%1-7.jpeg").arg(endedProcessId());
    ASSERT_TRUE(QFile::link(source, stale));
    age(stale);
    const qsizetype linksBefore = sandbox.env().madeLinks().size();

    QByteArray printed;
    const auto result = copy(source, target, &printed);

    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(exif::read(target, kTags), kCameraTags);
    EXPECT_EQ(printed, processLine(source, target));
    const QStringList links = sandbox.env().madeLinks().mid(linksBefore);
    ASSERT_EQ(links.size(), 1);
    EXPECT_EQ(QFileInfo(links[0]).path(), resultFolder);
    EXPECT_TRUE(QFileInfo(links[0]).fileName().startsWith(QStringLiteral(".zr-exif-") + self()));
    EXPECT_EQ(entriesUnder(resultFolder), QStringList{QStringLiteral("cat.png")});
    EXPECT_TRUE(QFileInfo::exists(source));
    EXPECT_EQ(entriesUnder(elsewhere), QStringList());
  }
}

// A file system that makes no links gets a copy of the photo instead, in the
// program's own folder or, when that is unfit, beside the result.
TEST_F(ExifStandInTest, WithoutLinksThePhotoIsCopied) {
  for (const bool ownFolderFit : {true, false}) {
    SCOPED_TRACE(ownFolderFit ? "own folder" : "beside the result");
    sandbox.env().refuseLinks(true);
    sandbox.env().setUserRuntimeFolder(ownFolderFit ? sandbox.rooted(QStringLiteral("/run/user"))
                                                    : sandbox.makeDir(QStringLiteral("50%run")));
    const QString source = photoWithExif(QStringLiteral("photos/50%off.jpeg"));
    const QString target =
        sandbox.writeFile(QStringLiteral("photos/u2net/cat.png"), testsupport::tinyPng());
    const QStringList before = entriesUnder(sandbox.path(QStringLiteral("photos")));

    QByteArray printed;
    const auto result = copy(source, target, &printed);

    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(exif::read(target, kTags), kCameraTags);
    // No warning: the copy protected the photo.
    EXPECT_EQ(printed, processLine(source, target));
    EXPECT_EQ(sandbox.env().madeLinks(), QStringList());
    EXPECT_EQ(entriesUnder(sandbox.path(QStringLiteral("photos"))), before);
    EXPECT_EQ(entriesUnder(sandbox.env().userRuntimeFolder()),
              ownFolderFit ? QStringList({QStringLiteral("zr"), QStringLiteral("zr/cutwell"),
                                          QStringLiteral("zr/cutwell/exif-links")})
                           : QStringList());
  }
}

// Neither the program's folder nor the result's folder can take a stand-in
// (both paths hold "%"): the plain command runs, one line names the photo,
// and nothing is raised.
TEST_F(ExifStandInTest, WhenNoStandInCanBeMadeThePlainCommandRunsAndOneLineSaysSo) {
  sandbox.env().setUserRuntimeFolder(sandbox.makeDir(QStringLiteral("run 50%")));
  const QString source = photoWithExif(QStringLiteral("photos 50%/cat.jpeg"));
  const QString target =
      sandbox.writeFile(QStringLiteral("photos 50%/u2net/cat.png"), testsupport::tinyPng());
  const QStringList before = entriesUnder(sandbox.path());

  QByteArray printed;
  ASSERT_NO_THROW(copy(source, target, &printed));

  EXPECT_EQ(printed,
            processLine(source, target) +
                "No plainly named stand-in could be made for exiftool; the EXIF copied into the "
                "result of this photo may come from another file: " +
                source.toUtf8() + "\n");
  EXPECT_EQ(sandbox.env().madeLinks(), QStringList());
  EXPECT_EQ(entriesUnder(sandbox.path()), before);
}

// A tool that cannot start raises, and the stand-in still goes, wherever it was.
TEST_F(ExifStandInTest, TheStandInGoesWhenTheToolCannotStart) {
  for (const bool ownFolderFit : {true, false}) {
    SCOPED_TRACE(ownFolderFit ? "own folder" : "beside the result");
    sandbox.env().setUserRuntimeFolder(ownFolderFit ? sandbox.rooted(QStringLiteral("/run/user"))
                                                    : QString());
    const QString source = photoWithExif(QStringLiteral("photos/50%off.jpeg"));
    const QString target =
        sandbox.writeFile(QStringLiteral("photos/u2net/cat.png"), testsupport::tinyPng());
    const QStringList before = entriesUnder(sandbox.path(QStringLiteral("photos")));
    const qsizetype linksBefore = sandbox.env().madeLinks().size();
    StdoutCapture capture;
    EXPECT_THROW(inFreshContext([&] {
                   ExifService& service = ExifService::instance();
                   service.isPresent();
                   service.executablePath = sandbox.path(QStringLiteral("gone/exiftool"));
                   return service.doCopy(File(source), File(target));
                 }),
                 toolkit::ProcessException);
    capture.take();
    const QStringList links = sandbox.env().madeLinks().mid(linksBefore);
    ASSERT_EQ(links.size(), 1);
    EXPECT_EQ(QFileInfo(links[0]).path(),
              ownFolderFit ? ownFolder() : sandbox.path(QStringLiteral("photos/u2net")));
    EXPECT_EQ(entriesUnder(sandbox.path(QStringLiteral("photos"))), before);
    if (ownFolderFit) {
      EXPECT_EQ(entriesUnder(ownFolder()), QStringList());
    }
  }
}

// At start the program clears the stand-ins that no running copy of the
// program holds (its lock, seen from any PID namespace) and that are older than
// a minute; whatever a link pointed to stays.
TEST_F(ExifStandInTest, StaleLinksAreRemovedAtStart) {
  const QString photo = photoWithExif(QStringLiteral("photos/50%off.jpeg"));
  const QString held = photoWithExif(QStringLiteral("photos/held%.jpeg"));
  const QString ended = QString::number(endedProcessId());
  QDir().mkpath(ownFolder());
  const auto at = [&](const QString& name) { return ownFolder() + QLatin1Char('/') + name; };
  ASSERT_TRUE(QFile::link(photo, at(ended + QStringLiteral("-1.jpeg"))));
  ASSERT_TRUE(
      QFile::link(sandbox.path(QStringLiteral("gone.jpeg")), at(ended + QStringLiteral("-2"))));
  sandbox.writeFile(QStringLiteral("root/run/user/zr/cutwell/exif-links/%1-3.jpeg").arg(self()),
                    "copy");
  ASSERT_TRUE(QFile::link(held, at(ended + QStringLiteral("-0000000a.jpeg"))));
  for (const char* old : {"-1.jpeg", "-2", "-0000000a.jpeg"}) age(at(ended + QLatin1String(old)));
  age(at(self() + QStringLiteral("-3.jpeg")));
  // Made a moment ago, and perhaps not locked yet.
  ASSERT_TRUE(QFile::link(photo, at(ended + QStringLiteral("-0000000b.jpeg"))));
  sandbox.writeFile(QStringLiteral("root/run/user/zr/cutwell/exif-links/notes.txt"), "kept");
  // A copy of the program that runs, in whatever namespace, holds its link.
  QProcess holder;
  holder.start(QStringLiteral("flock"),
               {at(ended + QStringLiteral("-0000000a.jpeg")), QStringLiteral("sh"),
                QStringLiteral("-c"), QStringLiteral("echo held; exec sleep 60")});
  ASSERT_TRUE(holder.waitForReadyRead(10000));

  ExifService::removeStaleLinks();
  holder.kill();
  holder.waitForFinished();

  EXPECT_EQ(entriesUnder(ownFolder()),
            (QStringList{ended + QStringLiteral("-0000000a.jpeg"),
                         ended + QStringLiteral("-0000000b.jpeg"), QStringLiteral("notes.txt")}));
  EXPECT_EQ(exif::read(photo, kTags), kCameraTags);
  EXPECT_EQ(exif::read(held, kTags), kCameraTags);
}

TEST_F(ExifStandInTest, RemovingStaleLinksMakesNoFolder) {
  ExifService::removeStaleLinks();
  EXPECT_FALSE(QFileInfo::exists(sandbox.rooted(QStringLiteral("/run"))));
}

}  // namespace
