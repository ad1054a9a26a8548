/*
 * Checks the two icon fonts as files and as families registered with Qt. The drawing tests open a
 * font file directly as a QRawFont to inspect outlines, and ask QFontMetrics about the same code
 * points through the registered family. They call ensureLoaded() first, because the family lookup
 * depends on that registration. The last test feeds loadFont() bad input and reads what it writes
 * to stderr.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainterPath>
#include <QRawFont>
#include <QTemporaryDir>

#include "app/widgets/icons/zr_icon_fonts.h"
#include "app/widgets/icons/zr_icon_glyphs.h"
#include "tests/support/qt_printers.h"
#include "tests/support/stdout_capture.h"

namespace {

QString fontFile(const QString& name) {
  return QDir(ZRIconFonts::fontDirectory()).filePath(name);
}

// The outline of the glyph for `codePoint`; empty when the font lacks it.
QPainterPath outlineOf(const QRawFont& font, char32_t codePoint) {
  // Glyph index 0 is the font's "missing glyph" entry. Its box may have an outline of its own, so
  // it has to be turned into an empty path here, or an absent code point would look drawn.
  const QList<quint32> indexes = font.glyphIndexesForString(QString::fromUcs4(&codePoint, 1));
  if (indexes.size() != 1 || indexes.front() == 0) return {};
  return font.pathForGlyph(indexes.front());
}

TEST(GlyphFontTest, BothFontsLoadFromBesideTheLibrary) {
  const QDir folder(ZRIconFonts::fontDirectory());
  ASSERT_TRUE(folder.exists());
  // The fonts are looked up relative to the App library, so the folder must also hold the library
  // file, whatever its suffix.
  EXPECT_FALSE(folder.entryList({QStringLiteral("libApp.*")}, QDir::Files).isEmpty())
      << "the folder of the App library: " << folder.path().toStdString();

  ZRIconFonts::ensureLoaded();
  ZRIconFonts::ensureLoaded();  // a second call changes nothing
  for (const QString& family :
       {ZRIconFonts::materialIconsOutlinedFamily(), ZRIconFonts::rerididizoroZavorFamily()}) {
    EXPECT_TRUE(ZRIconFonts::isLoaded(family)) << family.toStdString();
    EXPECT_TRUE(QFontDatabase::families().contains(family)) << family.toStdString();
  }
  // A family that ZRIconFonts did not load must be reported as not loaded, even on a machine where
  // the system has it installed.
  EXPECT_FALSE(ZRIconFonts::isLoaded(QStringLiteral("DejaVu Sans")));
}

TEST(GlyphFontTest, OwnFontHasADistinctDrawingAtEachCodePoint) {
  ZRIconFonts::ensureLoaded();
  // The pixel size of 24 sets the scale of the outlines and so the limits used below.
  const QRawFont font(fontFile(ZRIconFonts::rerididizoroZavorFile()), 24);
  ASSERT_TRUE(font.isValid());
  EXPECT_EQ(font.familyName(), ZRIconFonts::rerididizoroZavorFamily());
  const QFontMetrics metrics{QFont(ZRIconFonts::rerididizoroZavorFamily())};
  std::vector<std::pair<std::string_view, QPainterPath>> seen;
  for (const RERididizoroZavorData& glyph : RERididizoroZavorData::glyphs()) {
    EXPECT_TRUE(metrics.inFontUcs4(glyph.codePoint)) << glyph.name;
    const QPainterPath outline = outlineOf(font, glyph.codePoint);
    ASSERT_FALSE(outline.isEmpty()) << glyph.name;
    // Inside the em square: 24 px at pixel size 24, above the baseline.
    const QRectF bounds = outline.boundingRect();
    EXPECT_GE(bounds.left(), 0.0) << glyph.name;
    EXPECT_LE(bounds.right(), 24.0) << glyph.name;
    EXPECT_GE(bounds.top(), -24.0) << glyph.name;
    EXPECT_LE(bounds.bottom(), 0.0) << glyph.name;
    // Compares with the glyphs already seen, so every pair is compared once. Two code points with
    // the same drawing would point to a glyph pasted twice.
    for (const auto& [other, path] : seen)
      EXPECT_NE(path, outline) << glyph.name << " looks like " << other;
    seen.emplace_back(glyph.name, outline);
  }
  // The glyphs fill U+F101 to U+F14D, 77 in all; these two probes sit just outside either end.
  // Adding a glyph at the end moves the upper probe.
  EXPECT_TRUE(outlineOf(font, 0xF100).isEmpty()) << "nothing before the first glyph";
  EXPECT_TRUE(outlineOf(font, 0xF14E).isEmpty()) << "nothing after the last glyph";
}

TEST(GlyphFontTest, EveryMaterialGlyphExistsInTheOutlinedFont) {
  ZRIconFonts::ensureLoaded();
  const QRawFont font(fontFile(ZRIconFonts::materialIconsOutlinedFile()), 24);
  ASSERT_TRUE(font.isValid());
  EXPECT_EQ(font.familyName(), ZRIconFonts::materialIconsOutlinedFamily())
      << "the family the file declares";
  const QFontMetrics metrics{QFont(ZRIconFonts::materialIconsOutlinedFamily())};
  // Counts the rows that were really checked, so a table without any Material rows cannot pass by
  // skipping everything.
  int rows = 0;
  for (const ZRIconGlyphs::Row& row : ZRIconGlyphs::table()) {
    if (row.font != ZRIconGlyphs::Font::materialIconsOutlined) continue;
    ++rows;
    EXPECT_TRUE(metrics.inFontUcs4(row.codePoint)) << row.glyphName;
    EXPECT_FALSE(outlineOf(font, row.codePoint).isEmpty()) << row.glyphName;
  }
  EXPECT_GT(rows, 0);
}

TEST(GlyphFontTest, AFontThatCannotBeLoadedIsReportedInOneLine) {
  ZRIconFonts::ensureLoaded();
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString notAFont = folder.filePath(QStringLiteral("not-a-font.ttf"));
  {
    // The inner block closes the file before loadFont() reads it; otherwise the text could still
    // sit in the write buffer.
    QFile file(notAFont);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("plain text, no font tables");
  }
  const QString ownFont = folder.filePath(QStringLiteral("copy.ttf"));
  // A valid font under a new path: it gets past reading and fails only because its declared family
  // is not the one asked for.
  ASSERT_TRUE(QFile::copy(fontFile(ZRIconFonts::rerididizoroZavorFile()), ownFont));

  struct Case {
    QString path;
    QString family;
    QString mentions;
  };
  const Case cases[] = {
      {folder.filePath(QStringLiteral("missing.ttf")), QStringLiteral("RERididizoroZavor"),
       QStringLiteral("missing.ttf")},
      {notAFont, QStringLiteral("RERididizoroZavor"), QStringLiteral("not-a-font.ttf")},
      {ownFont, QStringLiteral("Another Family"), QStringLiteral("declares \"RERididizoroZavor\"")},
  };
  for (const Case& c : cases) {
    // A new capture for each case keeps the messages apart, so the line count below belongs to one
    // loadFont() call.
    testsupport::StderrCapture capture;
    const bool loaded = ZRIconFonts::loadFont(c.path, c.family);
    const QString written = QString::fromLocal8Bit(capture.take());
    EXPECT_FALSE(loaded) << c.path.toStdString();
    // One line break in total, and that one at the end, together mean exactly one complete line.
    EXPECT_EQ(written.count(QLatin1Char('\n')), 1) << written.toStdString();
    EXPECT_TRUE(written.endsWith(QLatin1Char('\n')));
    EXPECT_TRUE(written.contains(QStringLiteral("\"%1\"").arg(c.family))) << written.toStdString();
    EXPECT_TRUE(written.contains(c.mentions)) << written.toStdString();
  }
  // Dropping the rejected copy leaves the registered font in place.
  EXPECT_TRUE(QFontMetrics(QFont(ZRIconFonts::rerididizoroZavorFamily())).inFontUcs4(0xF101));
}

}  // namespace
