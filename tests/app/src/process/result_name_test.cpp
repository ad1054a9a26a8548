// Each photo of a folder gets a result of its own, by a rule that reads the
// folder and never the drop.
#include "app/src/process/result_name.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QImage>

#include "app/src/process/result_record.h"
#include "tests/app/src/batch/batch_test_support.h"
#include "tests/support/fake_rembg.h"
#include "tests/support/qt_printers.h"
#include "tests/support/stdout_capture.h"

namespace {

using namespace batchtest;
using testsupport::FakeRembg;
using testsupport::StdoutCapture;
using testsupport::ToolSandbox;
using toolkit::File;

TEST(ResultNameTest, PhotosSharingANameStemGetResultsOfTheirOwn) {
  struct Case {
    const char* name;
    QStringList folder;
    QHash<QString, QString> expected;
  };
  // Photos that share a stem are taken in name order: the first gets the plain name, the others
  // carry their extension in brackets. Capitals sort before small letters, so cat.JPG comes before
  // cat.jpg. In the row with cat (png).jpg, that photo is alone with its stem and keeps cat
  // (png).png, so cat.png finds its bracketed name taken and goes on to cat (png 2).png.
  const Case cases[] = {
      {"a lone photo keeps its plain name",
       {"cat.jpg", "dog.jpg"},
       {{"cat.jpg", "cat.png"}, {"dog.jpg", "dog.png"}}},
      {"two share a stem: the first by name keeps it",
       {"cat.png", "cat.jpg"},
       {{"cat.jpg", "cat.png"}, {"cat.png", "cat (png).png"}}},
      {"three share a stem",
       {"cat.webp", "cat.png", "cat.jpg"},
       {{"cat.jpg", "cat.png"}, {"cat.png", "cat (png).png"}, {"cat.webp", "cat (webp).png"}}},
      {"case is part of the extension",
       {"cat.jpg", "cat.JPG"},
       {{"cat.JPG", "cat.png"}, {"cat.jpg", "cat (jpg).png"}}},
      {"a photo already named like the other's result",
       {"cat.jpg", "cat.png", "cat (png).jpg"},
       {{"cat.jpg", "cat.png"},
        {"cat (png).jpg", "cat (png).png"},
        {"cat.png", "cat (png 2).png"}}},
      {"only the last extension is the extension",
       {"cat.tar.jpg", "cat.jpg"},
       {{"cat.tar.jpg", "cat.tar.png"}, {"cat.jpg", "cat.png"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // No earlier results are passed here, so the photo names alone decide.
    EXPECT_EQ(ResultName::resultNamesOf(c.folder), c.expected);
    // The order the names come in changes nothing.
    QStringList reversed(c.folder.crbegin(), c.folder.crend());
    EXPECT_EQ(ResultName::resultNamesOf(reversed), c.expected);
  }
}

TEST(ResultNameTest, AResultNameToldApartStaysWithinAFileNamesBytes) {
  const struct {
    const char* what;
    QString stem;  // the photo names are at most 255 bytes
  } cases[] = {
      {"ASCII", QString(249, QLatin1Char('L'))},
      {"two bytes a character", QString(124, QChar(0x00E9))},
      {"four bytes a character (a surrogate pair)",
       QString::fromUcs4(std::u32string(62, U'\U0001F600').c_str())},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QString jpg = c.stem + QStringLiteral(".jpg");
    const QString png = c.stem + QStringLiteral(".png");
    const QString other = c.stem.left(c.stem.size() - 2) + QStringLiteral("xy.png");
    const QString otherJpg = c.stem.left(c.stem.size() - 2) + QStringLiteral("xy.jpg");
    ASSERT_LE(jpg.toUtf8().size(), 255);
    const QHash<QString, QString> names = ResultName::resultNamesOf({jpg, png, other, otherJpg});
    EXPECT_EQ(names.value(jpg), c.stem + QStringLiteral(".png")) << "the plain name fits";
    QSet<QString> distinct;
    for (const QString& result : names) {
      EXPECT_LE(result.toUtf8().size(), 255) << result.toStdString();
      EXPECT_TRUE(result.endsWith(QStringLiteral(".png")));
      EXPECT_FALSE(
          QString(result).replace(QLatin1Char('?'), QString()).toUtf8().contains("\xEF\xBF\xBD"))
          << "no character cut in half";
      distinct.insert(result);
    }
    EXPECT_EQ(distinct.size(), 4) << "each its own, the shortened ones told apart by number";
    EXPECT_TRUE(names.value(png).endsWith(QStringLiteral(" (png).png")));
    EXPECT_EQ(ResultName::resultNamesOf({otherJpg, other, png, jpg}), names)
        << "the same every time";
  }
}

TEST(ResultNameTest, TheFolderDecidesNotWhatWasDropped) {
  ToolSandbox sandbox;
  const QString jpg = sandbox.writeFile(QStringLiteral("cat.jpg"));
  const QString png = sandbox.writeFile(QStringLiteral("cat.png"));
  sandbox.writeFile(QStringLiteral("cat.txt"));  // no image: not counted
  // Each call hands over a single photo, yet the answer depends on its neighbours on disk: cat.png
  // gets cat (png).png because cat.jpg lies beside it and sorts first. The result goes into a
  // folder named after the model, next to the photo.
  EXPECT_EQ(ResultName::resultFileOf(File(jpg), QStringLiteral("u2net")).absolutePath(),
            sandbox.path(QStringLiteral("u2net/cat.png")));
  EXPECT_EQ(ResultName::resultFileOf(File(png), QStringLiteral("u2net")).absolutePath(),
            sandbox.path(QStringLiteral("u2net/cat (png).png")));
  // A photo that is gone still gets its name, by the same rule.
  EXPECT_EQ(ResultName::resultFileOf(File(sandbox.path(QStringLiteral("cat.tif"))),
                                     QStringLiteral("silueta"))
                .absolutePath(),
            sandbox.path(QStringLiteral("silueta/cat (tif).png")));
}

// The whole road: photos of one stem dropped together, alone and again.
TEST(ResultNameTest, ARunWritesEachPhotosOwnResultAndARerunReplacesOnlyItsOwn) {
  ToolSandbox sandbox;
  FakeRembg rembg(sandbox, QStringLiteral("bin"));
  sandbox.setPath({QStringLiteral("bin"), testsupport::realExiftoolFolder()});
  const QString jpg = photo(sandbox, QStringLiteral("trip/cat.jpg"));
  // This PNG is written without the camera tags that the JPEG from photo() has, so the tags in a
  // result tell which photo it was made from.
  const QString png = sandbox.writeFile(QStringLiteral("trip/cat.png"), testsupport::tinyPng());
  const QString result = sandbox.path(QStringLiteral("trip/u2net/cat.png"));
  const QString other = sandbox.path(QStringLiteral("trip/u2net/cat (png).png"));
  // Queues the paths together and uses the same model every time, so repeated runs aim at the same
  // result folder. The capture is local and lasts for that one run.
  const auto run = [&](const QStringList& paths) {
    StdoutCapture console;
    return runToEnd(queueOf(paths), {.model = QStringLiteral("u2net"), .bound = 2});
  };

  // The PNG is queued first, but the plain name still goes to the JPEG: the order of the queue has
  // no say.
  const auto both = run({png, jpg});
  ASSERT_TRUE(both);
  EXPECT_EQ(both->done, 2);
  ASSERT_TRUE(QFileInfo(result).isFile());
  ASSERT_TRUE(QFileInfo(other).isFile());
  // The JPEG's own result carries the JPEG's EXIF: it was not overwritten by the PNG's.
  EXPECT_EQ(testsupport::exif::read(result, kCameraTags.keys()), kCameraTags);

  // Dropped alone, the PNG still writes its own result and leaves the JPEG's alone.
  const QDateTime jpgResultTime = QFileInfo(result).lastModified();
  // With its old result deleted, the PNG's file can only be there again if this run wrote it. The
  // unchanged time of the other file shows that the JPEG's result was not written a second time.
  QFile::remove(other);
  ASSERT_TRUE(run({png}));
  EXPECT_TRUE(QFileInfo(other).isFile());
  EXPECT_EQ(QFileInfo(result).lastModified(), jpgResultTime);

  // Run again, the JPEG replaces its own earlier result.
  const QDateTime longAgo = QDateTime::currentDateTime().addDays(-1);
  {
    // Setting the time a day back makes a rewrite show as a later time, however quickly the runs
    // follow each other. setFileTime needs an open file, ReadWrite opens it without emptying it,
    // and the block closes it before the next run starts.
    QFile earlier(result);
    ASSERT_TRUE(earlier.open(QIODevice::ReadWrite));
    ASSERT_TRUE(earlier.setFileTime(longAgo, QFileDevice::FileModificationTime));
  }
  ASSERT_TRUE(run({jpg}));
  EXPECT_GT(QFileInfo(result).lastModified(), longAgo);
  EXPECT_EQ(testsupport::exif::read(result, kCameraTags.keys()), kCameraTags);
  // The record holds the photo's file name without its folder.
  EXPECT_EQ(ResultRecord::sourceOf(result), QStringLiteral("cat.jpg"));
}

// What a result records outranks the sort order. A photo holds on to a result that names it, and a
// photo without one takes the first of its names that is free: plain, with the extension, then
// numbered from 2.
TEST(ResultNameTest, AResultKeepsItsNameAndIsReplacedOnlyByItsOwnPhoto) {
  using Existing = ResultName::ExistingResults;
  // The map leads from a result's file name to the photo it records. An entry with this value is a
  // file that exists but names no photo, which is not the same as having no entry: the name may
  // still be taken.
  const std::optional<QString> none;
  struct Case {
    const char* name;
    QStringList folder;
    Existing existing;
    QHash<QString, QString> expected;
  };
  // In the first row cat.bmp sorts before cat.jpg and would get cat.png by name order, but that
  // file records cat.jpg, so the newcomer gets cat (bmp).png. When cat.png records nothing and
  // both photos could have made it, neither may claim it and both move to their extension names.
  // In the last row both of cat.png's names belong to photos that are gone, which leaves cat (png
  // 2).png.
  const Case cases[] = {
      {"a photo added later that sorts first takes its next name",
       {"cat.jpg", "cat.bmp"},
       {{"cat.png", QStringLiteral("cat.jpg")}},
       {{"cat.jpg", "cat.png"}, {"cat.bmp", "cat (bmp).png"}}},
      {"the result of a photo no longer there is not reused",
       {"cat.png"},
       {{"cat.png", QStringLiteral("cat.jpg")}},
       {{"cat.png", "cat (png).png"}}},
      {"a photo keeps a result whose name is not its rule's",
       {"cat.jpg", "cat.png"},
       {{"cat (jpg).png", QStringLiteral("cat.jpg")}, {"cat.png", QStringLiteral("cat.png")}},
       {{"cat.jpg", "cat (jpg).png"}, {"cat.png", "cat.png"}}},
      {"with two results of one photo, it keeps its rule's",
       {"cat.jpg"},
       {{"cat (jpg).png", QStringLiteral("cat.jpg")}, {"cat.png", QStringLiteral("cat.jpg")}},
       {{"cat.jpg", "cat.png"}}},
      {"a result that records nothing, which one photo could have made, is that photo's",
       {"cat.jpg", "dog.jpg"},
       {{"cat.png", none}},
       {{"cat.jpg", "cat.png"}, {"dog.jpg", "dog.png"}}},
      {"one that several could have made is left alone",
       {"cat.jpg", "cat.bmp"},
       {{"cat.png", none}},
       {{"cat.bmp", "cat (bmp).png"}, {"cat.jpg", "cat (jpg).png"}}},
      {"an extension name that records nothing is its one photo's",
       {"cat.jpg", "cat.png"},
       {{"cat (png).png", none}},
       {{"cat.jpg", "cat.png"}, {"cat.png", "cat (png).png"}}},
      {"a name taken in both ways is numbered on",
       {"cat.png", "cat.jpg"},
       {{"cat.png", QStringLiteral("cat.tif")}, {"cat (png).png", QStringLiteral("cat.webp")}},
       {{"cat.jpg", "cat (jpg).png"}, {"cat.png", "cat (png 2).png"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ResultName::resultNamesOf(c.folder, c.existing), c.expected);
  }
}

// Naming a photo reads the records of its own possible names only: a run
// that starts in a folder of many results does not read them all at once.
TEST(ResultNameTest, NamingAPhotoReadsOnlyTheRecordsOfItsOwnPossibleNames) {
  QStringList photos;
  QSet<QString> results;
  for (int i = 0; i < 1000; ++i) {
    photos << QStringLiteral("shot %1.jpg").arg(i);
    results << QStringLiteral("shot %1.png").arg(i);
  }
  QStringList read;
  // The callback stands in for reading a record from disk and logs each request. It answers with
  // the matching photo by cutting the four characters of the extension: shot 7.png gives shot
  // 7.jpg.
  FolderResultNames names(photos, results, [&](const QString& result) {
    read << result;
    return std::optional<QString>(result.chopped(4) + QStringLiteral(".jpg"));
  });
  EXPECT_EQ(names.of(QStringLiteral("shot 7.jpg")), QStringLiteral("shot 7.png"));
  // The log is shared with the constructor, so neither that nor of() may read ahead. The whole
  // list is compared, so reading the same record twice would fail too.
  EXPECT_EQ(read, QStringList{QStringLiteral("shot 7.png")});
}

// The fault this mends: a photo added to a folder after another of its stem
// was processed took that one's result name and overwrote it.
TEST(ResultNameTest, APhotoAddedLaterNeverOverwritesAnothersResult) {
  ToolSandbox sandbox;
  FakeRembg rembg(sandbox, QStringLiteral("bin"));
  sandbox.setPath({QStringLiteral("bin"), testsupport::realExiftoolFolder()});
  const QString jpg = photo(sandbox, QStringLiteral("trip/cat.jpg"));
  const auto run = [&](const QStringList& paths) {
    StdoutCapture console;
    return runToEnd(queueOf(paths), {.model = QStringLiteral("u2net"), .bound = 2});
  };
  ASSERT_TRUE(run({jpg}));
  const QString jpgResult = sandbox.path(QStringLiteral("trip/u2net/cat.png"));
  // The rest of the test depends on this record: without it cat.png could have come from either
  // photo once the BMP is there, and the case would be a different one.
  ASSERT_EQ(ResultRecord::sourceOf(jpgResult), QStringLiteral("cat.jpg"));
  const QDateTime jpgResultTime = QFileInfo(jpgResult).lastModified();

  // By name order cat.bmp comes before cat.jpg, so only the record keeps it away from cat.png. Its
  // bytes are a JPEG's, which does not matter to the naming: that goes by the extension.
  const QString bmp = sandbox.writeFile(QStringLiteral("trip/cat.bmp"), testsupport::tinyJpeg());
  const auto later = run({bmp});
  ASSERT_TRUE(later);
  EXPECT_EQ(later->done, 1);
  // The time shows that the file was not written again, and the record that it still names the
  // JPEG.
  EXPECT_EQ(QFileInfo(jpgResult).lastModified(), jpgResultTime);
  EXPECT_EQ(ResultRecord::sourceOf(jpgResult), QStringLiteral("cat.jpg"));
  EXPECT_EQ(ResultRecord::sourceOf(sandbox.path(QStringLiteral("trip/u2net/cat (bmp).png"))),
            QStringLiteral("cat.bmp"));
}

// What a result records, read back from what exiftool wrote, and from files
// that record nothing.
TEST(ResultRecordTest, ReadsThePhotoARecordNamesAndNothingElse) {
  ToolSandbox sandbox;
  sandbox.setPath({testsupport::realExiftoolFolder()});
  // The accent, the ampersand, the angle brackets and the quotes come back equal only if both the
  // text encoding and the XML escapes are undone.
  const QString odd = QStringLiteral("Caf\u00e9 & <friends> \"2\".jpg");
  const QString recorded =
      sandbox.writeFile(QStringLiteral("recorded.png"), testsupport::tinyPng());
  testsupport::exif::write(recorded, {{QStringLiteral("XMP-xmpMM:DerivedFromFilePath"), odd}});
  const QString otherXmp = sandbox.writeFile(QStringLiteral("other.png"), testsupport::tinyPng());
  // The title looks just like a photo's name, so a reader that took any file name found in the XMP
  // would fail here.
  testsupport::exif::write(otherXmp, {{QStringLiteral("XMP-dc:Title"), QStringLiteral("cat.jpg")}});
  struct Case {
    const char* name;
    QString path;
    std::optional<QString> expected;
  };
  // Where no record can be read the answer is nullopt, not an empty name. Twenty bytes of a PNG
  // hold its signature, the header chunk's length and type, and only 4 of that chunk's 13 data
  // bytes. The JPEG saved as photo.png shows that the content counts, not the extension.
  const Case cases[] = {
      {"a record with characters XML escapes", recorded, odd},
      {"XMP without a record", otherXmp, std::nullopt},
      {"a PNG without XMP", sandbox.writeFile(QStringLiteral("plain.png"), testsupport::tinyPng()),
       std::nullopt},
      {"cut short", sandbox.writeFile(QStringLiteral("short.png"), testsupport::tinyPng().left(20)),
       std::nullopt},
      {"no PNG", sandbox.writeFile(QStringLiteral("photo.png"), testsupport::tinyJpeg()),
       std::nullopt},
      {"not there", sandbox.path(QStringLiteral("gone.png")), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ResultRecord::sourceOf(c.path), c.expected);
  }
}

// The record this program writes: read back by us and by exiftool, written
// once, and only into a PNG.
TEST(ResultRecordTest, WritesARecordThatExiftoolReadsAndNothingWhereItCannot) {
  ToolSandbox sandbox;
  sandbox.setPath({testsupport::realExiftoolFolder()});
  const QString odd = QStringLiteral("Caf\u00e9 & <friends> 'two'.jpg");
  const QString result = sandbox.writeFile(QStringLiteral("result.png"), testsupport::tinyPng());

  ASSERT_TRUE(ResultRecord::write(result, odd));
  EXPECT_EQ(ResultRecord::sourceOf(result), odd);
  const QString tag = QStringLiteral("XMP-xmpMM:DerivedFromFilePath");
  // Reading with exiftool as well proves that the record is valid XMP; our own reader alone could
  // agree with a mistake of our own writer.
  EXPECT_EQ(testsupport::exif::read(result, {tag}).value(tag), odd);
  // No helper file may stay beside the result. WorkName knows this suffix as one that a work
  // file's name can gain.
  EXPECT_FALSE(QFileInfo::exists(result + QStringLiteral("_record")));
  EXPECT_EQ(QImage(result).size(), QSize(1, 1)) << "the image itself is untouched";

  // A false return means that nothing was written: the first record stands, even when another
  // photo is named.
  EXPECT_FALSE(ResultRecord::write(result, QStringLiteral("other.jpg"))) << "a record is kept";
  EXPECT_EQ(ResultRecord::sourceOf(result), odd);

  struct Case {
    const char* name;
    QByteArray bytes;
    QString photo;
  };
  // XML 1.0 has no way to write the character U+0001, not even as an escape, so such a name is
  // refused rather than altered.
  const Case refused[] = {
      {"no PNG", testsupport::tinyJpeg(), QStringLiteral("cat.jpg")},
      {"cut short", testsupport::tinyPng().left(20), QStringLiteral("cat.jpg")},
      {"a name XML cannot hold", testsupport::tinyPng(), QStringLiteral("cat\x01.jpg")},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.name);
    // Every round writes the same path anew, so a row starts from its own bytes and not from what
    // the row before left.
    const QString path = sandbox.writeFile(QStringLiteral("refused.png"), c.bytes);
    EXPECT_FALSE(ResultRecord::write(path, c.photo));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), c.bytes) << "left as it was";
  }
}

}  // namespace
