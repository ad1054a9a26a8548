#include "app/src/batch/photo_collector.h"

#include <gtest/gtest.h>
#include <QDir>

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
    EXPECT_EQ(collected.notPhotos, QStringList{p("notes.txt")});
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

}  // namespace
