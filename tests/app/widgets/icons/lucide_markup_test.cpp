/*
 * Holds the text of the Lucide drawings to one fixed layout, line by line, and then checks that Qt
 * can read it as XML and as SVG. Helpers take the markup of one drawing, and the tests run them
 * over the whole table. The layout matters beyond looks: the stroke width stands once, on the
 * root, so a single place decides the line weight of the whole drawing.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QList>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QXmlStreamReader>

#include "app/widgets/icons/zr_lucide_icons_svg.h"
#include "tests/support/qt_printers.h"

namespace {

const std::pair<const char*, const char*> kRootAttributes[] = {
    {"xmlns", "http://www.w3.org/2000/svg"},
    {"width", "24"},
    {"height", "24"},
    {"viewBox", "0 0 24 24"},
    {"fill", "none"},
    {"stroke", "#000000"},
    {"stroke-width", "2"},
    {"stroke-linecap", "round"},
    {"stroke-linejoin", "round"},
};
constexpr int kRootLines = 1 + std::size(kRootAttributes) + 1;  // "<svg", attributes, ">"

// Each expect... helper checks one markup text; the tests below run them over
// every drawing, naming it on failure.
QByteArray markupOf(const ZRLucideIconsSvg& svg) {
  // Passes the size explicitly, so the text does not need a terminating zero.
  return QByteArray(svg.svg.data(), static_cast<qsizetype>(svg.svg.size()));
}

// Returns void because the ASSERT macros need it. A failed one leaves only this helper, and the
// caller's loop goes on to the next drawing.
void expectFixedRoot(const QByteArray& markup) {
  ASSERT_TRUE(markup.endsWith("</svg>\n")) << "closing tag on its own line, then one line break";
  ASSERT_FALSE(markup.endsWith("\n\n"));
  // Drops the final line break first; splitting with it would add an empty last entry, and
  // lines.back() would no longer be the closing tag.
  const QList<QByteArray> lines = markup.chopped(1).split('\n');
  // More than 12 lines means at least 13: 11 for the root, one shape and the closing tag. It also
  // keeps the fixed indexes below in range.
  ASSERT_GT(lines.size(), kRootLines + 1);
  EXPECT_EQ(lines.front(), "<svg");
  const QRegularExpression attribute(QStringLiteral("^  ([A-Za-z:-]+)=\"([^\"]*)\"$"));
  for (int i = 0; i < static_cast<int>(std::size(kRootAttributes)); ++i) {
    const QRegularExpressionMatch match = attribute.match(QString::fromUtf8(lines[i + 1]));
    ASSERT_TRUE(match.hasMatch()) << "line " << i + 1 << ": " << lines[i + 1].toStdString();
    EXPECT_EQ(match.captured(1), QLatin1String(kRootAttributes[i].first));
    EXPECT_EQ(match.captured(2), QLatin1String(kRootAttributes[i].second));
  }
  EXPECT_EQ(lines[kRootLines - 1], ">");
  EXPECT_EQ(lines.back(), "</svg>");
}

void expectShapeLines(const QByteArray& markup) {
  const QList<QByteArray> lines = markup.chopped(1).split('\n');
  // Two spaces of indent, a lower-case element name, at least one attribute, and a self-closing
  // end with or without a space before it.
  const QRegularExpression shapeLine(QStringLiteral("^  <[a-z]+( [a-z0-9-]+=\"[^\"]*\")+ ?/>$"));
  // Starts after the root and stops before the last line, which is the closing tag.
  for (qsizetype i = kRootLines; i + 1 < lines.size(); ++i) {
    const QString text = QString::fromUtf8(lines[i]);
    EXPECT_TRUE(shapeLine.match(text).hasMatch()) << text.toStdString();
    // Alone, each line is one complete element without content.
    QXmlStreamReader element(lines[i]);
    int starts = 0;
    // atEnd() is also true after a parse error, so the loop ends on broken text too, and
    // hasError() has to be asked afterwards.
    while (!element.atEnd()) {
      if (element.readNext() == QXmlStreamReader::StartElement) ++starts;
    }
    EXPECT_FALSE(element.hasError()) << text.toStdString();
    EXPECT_EQ(starts, 1) << text.toStdString();
  }
}

void expectSingleStrokeWidth(const QByteArray& markup) {
  EXPECT_EQ(markup.count("stroke-width"), 1);
  QXmlStreamReader reader(markup);
  int depth = 0;
  int shapes = 0;
  while (!reader.atEnd()) {
    const auto token = reader.readNext();
    if (token == QXmlStreamReader::StartElement) {
      // A self-closing element reports a start and an end, so the depth goes from 1 to 2 and back
      // for each shape. A shape nested in another would reach 3.
      ++depth;
      if (depth == 1) {
        EXPECT_EQ(reader.name(), QLatin1String("svg"));
        EXPECT_EQ(reader.attributes().value(QLatin1String("stroke-width")), QLatin1String("2"));
        EXPECT_EQ(reader.namespaceUri(), QLatin1String("http://www.w3.org/2000/svg"));
      } else {
        EXPECT_EQ(depth, 2) << "shapes sit directly in the root";
        EXPECT_FALSE(reader.attributes().hasAttribute(QLatin1String("stroke-width")));
        ++shapes;
      }
    } else if (token == QXmlStreamReader::EndElement) {
      --depth;
    }
  }
  EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
  EXPECT_GT(shapes, 0);
}

TEST(LucideMarkupTest, RootElementHasTheFixedAttributesOnePerLine) {
  for (const ZRLucideIcons::Row& row : ZRLucideIcons::table()) {
    // Adds the drawing's name to any failure reported inside the helper, which sees only the
    // markup.
    SCOPED_TRACE(std::string(row.svg.name));
    expectFixedRoot(markupOf(row.svg));
  }
}

TEST(LucideMarkupTest, ShapesAreSelfClosingElementsOnePerLine) {
  for (const ZRLucideIcons::Row& row : ZRLucideIcons::table()) {
    SCOPED_TRACE(std::string(row.svg.name));
    expectShapeLines(markupOf(row.svg));
  }
}

TEST(LucideMarkupTest, StrokeWidthIsWrittenOnceOnTheRoot) {
  for (const ZRLucideIcons::Row& row : ZRLucideIcons::table()) {
    SCOPED_TRACE(std::string(row.svg.name));
    expectSingleStrokeWidth(markupOf(row.svg));
  }
}

TEST(LucideMarkupTest, EveryDrawingRendersInTheViewBox) {
  for (const ZRLucideIcons::Row& row : ZRLucideIcons::table()) {
    QSvgRenderer renderer(markupOf(row.svg));
    EXPECT_TRUE(renderer.isValid()) << row.svg.name;
    // The root's viewBox must reach the renderer unchanged, as the icons are scaled from 24 units.
    EXPECT_EQ(renderer.viewBoxF(), QRectF(0, 0, 24, 24)) << row.svg.name;
  }
}

}  // namespace
