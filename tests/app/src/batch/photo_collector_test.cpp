#include "app/src/batch/photo_collector.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <utility>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/qt_printers.h"
#include "tests/support/sandbox.h"

namespace {

using testsupport::Sandbox;

QStringList pathsOf(const QList<toolkit::File>& photos) {
  QStringList paths;
  for (const toolkit::File& photo : photos) paths << photo.path();
  return paths;
}

// A drop of a photo, a folder, the same photo again, a file that is no photo
// and two paths that are not there.
class PhotoCollectorTest : public ::testing::Test {
 protected:
  PhotoCollectorTest() {
    sandbox.writeFile("a.jpg");
    sandbox.writeFile("trip/b.jpg");
    sandbox.writeFile("trip/c.txt");
    sandbox.writeFile("trip/u2net/b.png");  // an earlier run's result
    sandbox.writeFile("trip/sub/e.PNG");
    sandbox.writeFile("notes.txt");
    given = QStringList{p("a.jpg"),     p("trip"),     p("trip/b.jpg"), p("a.jpg"),
                        p("notes.txt"), p("gone.jpg"), p("gone.txt")};
  }
  QString p(const QString& relative) const { return sandbox.path(relative); }

  Sandbox sandbox;
  QStringList given;
};

TEST_F(PhotoCollectorTest, OneRuleWhetherNamedPhotosAreLookedAtOrTakenByName) {
  struct Case {
    NamedPhotos named;
    QStringList photos;
    QStringList missing;
  };
  const Case cases[] = {
      {NamedPhotos::lookedAt,
       {p("a.jpg"), p("trip/b.jpg"), p("trip/sub/e.PNG")},
       {p("gone.jpg"), p("gone.txt")}},
      // The window: a photo that went missing is reported by its run.
      {NamedPhotos::takenByName,
       {p("a.jpg"), p("trip/b.jpg"), p("trip/sub/e.PNG"), p("gone.jpg")},
       {p("gone.txt")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.named == NamedPhotos::lookedAt ? "looked at" : "taken by name");
    const CollectedPhotos collected = collectPhotos(given, c.named);
    EXPECT_EQ(pathsOf(collected.photos), c.photos) << "each photo once, where it first appears";
    EXPECT_EQ(collected.missing, c.missing);
    ASSERT_EQ(collected.leftOut.size(), 1);
    EXPECT_EQ(collected.leftOut[0].text(), p("notes.txt") + QStringLiteral(" is not a photo"));
  }
}

TEST_F(PhotoCollectorTest, SortingByNameNeverAsksTheDisk) {
  // Names alone decide: a missing photo is a photo, a folder is an "other".
  const PathsByName sorted = sortByName(given);
  EXPECT_EQ(pathsOf(sorted.photos), (QStringList{p("a.jpg"), p("trip/b.jpg"), p("gone.jpg")}));
  EXPECT_EQ(sorted.others, (QStringList{p("trip"), p("notes.txt"), p("gone.txt")}));
}

TEST_F(PhotoCollectorTest, SpellingsOfOnePhotoAreOnePhoto) {
  const QString cwd = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(sandbox.path()));
  const QStringList spellings{QStringLiteral("a.jpg"), p("a.jpg"), p("trip/../a.jpg"),
                              p("./a.jpg")};
  const CollectedPhotos looked = collectPhotos(spellings);
  const PathsByName named = sortByName(spellings);
  QDir::setCurrent(cwd);
  EXPECT_EQ(pathsOf(looked.photos), QStringList{p("a.jpg")});
  EXPECT_EQ(pathsOf(named.photos), QStringList{p("a.jpg")});
}

// What a user without special rights gets from collectPhotos: the texts of
// what was left out, and the photos. Root reads any folder, so as root the walk
// runs in a child that has become "nobody".
std::pair<QStringList, QStringList> collectedAsAUser(const QStringList& given) {
  const auto texts = [](const CollectedPhotos& collected) {
    QStringList told;
    for (const LeftOut& item : collected.leftOut) told << item.text();
    return std::make_pair(told, pathsOf(collected.photos));
  };
  if (::geteuid() != 0) return texts(collectPhotos(given));
  int channel[2];
  if (::pipe(channel) != 0) return {};
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(channel[0]);
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(1);
    const auto [told, photos] = texts(collectPhotos(given));
    const QByteArray out =
        (told.join(QLatin1Char('\n')) + QStringLiteral("\n\n") + photos.join(QLatin1Char('\n')))
            .toUtf8();
    const bool written = ::write(channel[1], out.constData(), out.size()) == out.size();
    ::_exit(written ? 0 : 1);
  }
  ::close(channel[1]);
  QByteArray in;
  char buffer[4096];
  for (ssize_t got; (got = ::read(channel[0], buffer, sizeof buffer)) > 0;) in.append(buffer, got);
  ::close(channel[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  const QStringList parts = QString::fromUtf8(in).split(QStringLiteral("\n\n"));
  if (parts.size() != 2) return {};
  const auto lines = [](const QString& text) {
    return text.isEmpty() ? QStringList{} : text.split(QLatin1Char('\n'));
  };
  return {lines(parts[0]), lines(parts[1])};
}

// In a walked folder, files that are no photos pass without a word; what is
// left out otherwise is told, with why.
TEST(PhotoCollectorLeftOutTest, EverythingLeftOutBesidesOtherFilesInAFolderIsTold) {
  Sandbox sandbox;
  const auto p = [&](const QString& relative) { return sandbox.path(relative); };
  sandbox.writeFile("trip/a.jpg");
  sandbox.writeFile("trip/readme.txt");
  sandbox.writeFile("trip/locked/hidden.jpg");
  sandbox.makeDir("empty");
  sandbox.writeFile("notes.txt");
  sandbox.writeFile("only-text/notes.md");
  ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), p("trip/zero.jpg")));
  ASSERT_EQ(::mkfifo(QFile::encodeName(p("trip/pipe.png")).constData(), 0644), 0);
  ASSERT_EQ(::mkfifo(QFile::encodeName(p("given.jpg")).constData(), 0644), 0);
  sandbox.makeDir("trip/deep");
  ASSERT_TRUE(QFile::link(QStringLiteral("/dev/urandom"), p("trip/deep/noise.jpg")));
  ::chmod(QFile::encodeName(sandbox.path()).constData(), 0755);
  ::chmod(QFile::encodeName(p("trip/locked")).constData(), 0);

  const auto [told, photos] =
      collectedAsAUser({p("trip"), p("empty"), p("notes.txt"), p("only-text"), p("given.jpg")});
  ::chmod(QFile::encodeName(p("trip/locked")).constData(), 0755);
  EXPECT_EQ(photos, QStringList{p("trip/a.jpg")});
  EXPECT_EQ(told, (QStringList{p("trip/pipe.png") + QStringLiteral(" is not a regular file"),
                               p("trip/zero.jpg") + QStringLiteral(" is not a regular file"),
                               p("trip/deep/noise.jpg") + QStringLiteral(" is not a regular file"),
                               p("trip/locked") + QStringLiteral("/ cannot be read"),
                               p("empty") + QStringLiteral("/ holds no photos"),
                               p("notes.txt") + QStringLiteral(" is not a photo"),
                               p("only-text") + QStringLiteral("/ holds no photos"),
                               p("given.jpg") + QStringLiteral(" is not a regular file")}));
}

TEST(PhotoCollectorLeftOutTest, TheWindowTellsEachItemByItsName) {
  const QList<LeftOut> items{
      {.path = QStringLiteral("/photos/notes.txt"), .why = LeftOut::Why::notAPhoto},
      {.path = QStringLiteral("/photos/locked"),
       .why = LeftOut::Why::cannotBeRead,
       .isFolder = true},
      {.path = QStringLiteral("/photos/empty/"),
       .why = LeftOut::Why::holdsNoPhotos,
       .isFolder = true},
      {.path = QStringLiteral("https://example.com/cat.jpg"),
       .why = LeftOut::Why::notOnThisComputer}};
  EXPECT_EQ(
      leftOutSentence(items),
      QStringLiteral("4 items were left out: notes.txt is not a photo, locked/ cannot be "
                     "read, empty/ holds no photos, https://example.com/cat.jpg is not a file "
                     "on this computer"));
  EXPECT_EQ(leftOutSentence({items[3]}),
            QStringLiteral("1 item was left out: https://example.com/cat.jpg is not a file on this "
                           "computer"));
  EXPECT_EQ(leftOutSentence({}), QString());
}

}  // namespace
