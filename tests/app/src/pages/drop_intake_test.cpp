#include "app/src/pages/drop_intake.h"
#include "app/src/process/image_filter.h"

#include <gtest/gtest.h>
#include <QSysInfo>
#include <optional>

#include "tests/support/qt_printers.h"

namespace {

TEST(DropIntakeTest, CleansEachPathWithoutEverLosingOne) {
  struct Case {
    QString dropped;
    std::optional<QString> cleaned;  // nothing: no file on this computer
  };
  const Case cases[] = {
      {"file:///Users/me/My%20Photos/cat.jpg", "/Users/me/My Photos/cat.jpg"},
      {"/Users/me/cat.jpg", "/Users/me/cat.jpg"},
      {"file://localhost/a/b.jpg", "/a/b.jpg"},
      {"file://" + QSysInfo::machineHostName() + "/a/b.jpg", "/a/b.jpg"},
      {"FILE:///a/b.jpg", "/a/b.jpg"},
      {"file:/a/b.jpg", "/a/b.jpg"},
      {"trip/cat.jpg", "trip/cat.jpg"},  // relative to the working folder
      {"~/cat.jpg", "~/cat.jpg"},        // no file manager sends it; not expanded
      {"/a/https://x.jpg", "/a/https://x.jpg"},
      // Addresses that name no file here.
      {"https://example.com/cat.jpg", std::nullopt},
      {"http://example.com/cat.jpg", std::nullopt},
      {"ftp://example.com/cat.jpg", std::nullopt},
      {"smb://nas/share/cat.jpg", std::nullopt},
      {"data:image/png;base64,iVBORw0KGgo=", std::nullopt},
      {"file://host/share/a.jpg", std::nullopt},
      {"file:///a/caf%C3%A9.jpg", "/a/café.jpg"},
      {"file:///a/%E2%82%AC%F0%9F%98%80.png", "/a/€😀.png"},
      // Kept as written: not an escape, invalid UTF-8, non-ASCII text.
      {"file:///a/50%off.jpg", "/a/50%off.jpg"},
      {"file:///a/100%.jpg", "/a/100%.jpg"},
      {"file:///a/bad%C3.jpg", "/a/bad%C3.jpg"},
      {"file:///a/%FF%20x.jpg", "/a/%FF x.jpg"},
      {"file:///a/%ED%A0%80.jpg", "/a/%ED%A0%80.jpg"},  // an encoded surrogate
      {"/a/cat é.jpg", "/a/cat é.jpg"},
      {"/a/1+1.jpg", "/a/1+1.jpg"},
      {"/a/%2541.jpg", "/a/%41.jpg"},  // decoded once, not twice
      // U+FEFF names a character like any other, wherever its escape stands:
      // after ASCII, first in a run, alone, after another character of the run.
      {"file:///a/cat%EF%BB%BF.jpg", "/a/cat\uFEFF.jpg"},
      {"file:///a/%EF%BB%BFcat.jpg", "/a/\uFEFFcat.jpg"},
      {"%EF%BB%BF", QString(QChar(0xFEFF))},  // a literal "\uFEFF" would lose it too
      {"/a/%C3%A9%EF%BB%BF%EF%BB%BF.jpg", "/a/é\uFEFF\uFEFF.jpg"},
      // Every length of sequence, at the edges of its range.
      {"%7F%C2%80%DF%BF%E0%A0%80%EF%BF%BF%F0%90%80%80%F4%8F%BF%BF",
       "\u007F\u0080\u07FF\u0800\uFFFF\U00010000\U0010FFFF"},
      {"%00", QString(QChar(u'\0'))},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DropIntake::cleanPath(c.dropped), c.cleaned) << c.dropped.toStdString();
  }
}

TEST(DropIntakeTest, AnAddressOfNoFileHereIsToldAsLeftOut) {
  const DropIntake::CleanedDrop drop = DropIntake::cleanPaths(
      {"https://example.com/cat.jpg", "file:///d/a.jpg", "file://nas/d/b.jpg"});
  EXPECT_EQ(drop.paths, QStringList{"/d/a.jpg"});
  ASSERT_EQ(drop.notHere.size(), 2);
  EXPECT_EQ(leftOutSentence({drop.notHere[0]}),
            QStringLiteral(
                "1 item was left out: https://example.com/cat.jpg is not a file on this computer"));
  EXPECT_EQ(drop.notHere[1].text(),
            QStringLiteral("file://nas/d/b.jpg is not a file on this computer"));
}

TEST(DropIntakeTest, KeepsImagesByExtensionAlone) {
  struct Case {
    const char* path;
    bool left;
  };
  const Case cases[] = {
      {"/p/photo.JPG", false},     {"/p/photo.jpeg", false}, {"/p/photo.heic", false},
      {"/p/photo.webp", false},    {"/p/photo.tif", false},  {"/p/folder.png", false},
      {"/p/notes.txt", true},      {"/p/clip.mov", true},    {"/p/scan.pdf", true},
      {"/p/archive.tar.gz", true}, {"/p/no-dot", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ImageFilter::notAllowedExtension(QString::fromUtf8(c.path)), c.left) << c.path;
  }
}

TEST(DropIntakeTest, ADropKeepsItsPhotosInDropOrderEachOnce) {
  // None of these is on the disk: the names alone decide.
  const QList<toolkit::File> photos = DropIntake::acceptedPhotos(
      {"file:///d/a.jpg", "file:///d/notes.txt", "file:///d/b%20c.png", "/d/clip.mov",
       "/d/50%off.heic", "/d/a.jpg", "file:///d/b c.png"});
  QStringList paths;
  for (const auto& file : photos) paths << file.path();
  EXPECT_EQ(paths, (QStringList{"/d/a.jpg", "/d/b c.png", "/d/50%off.heic"}));
}

}  // namespace
