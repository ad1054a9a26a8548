#include "app/src/process/result_record.h"

#include <QFile>
#include <QXmlStreamReader>
#include <QtEndian>

namespace {

constexpr char kSignature[] = "\x89PNG\r\n\x1a\n";
constexpr char kXmpKeyword[] = "XML:com.adobe.xmp";
// Text chunks past this size are no record of ours: not read.
constexpr quint32 kLargestXmp = 1 << 20;
// How many chunks are looked at before giving up.
constexpr int kMostChunks = 64;

const QString kResourceRef = QStringLiteral("http://ns.adobe.com/xap/1.0/sType/ResourceRef#");
const QString kMediaManagement = QStringLiteral("http://ns.adobe.com/xap/1.0/mm/");

// The stRef:filePath of xmpMM:DerivedFrom in an XMP packet, written as an
// element or as an attribute.
std::optional<QString> derivedFromIn(const QByteArray& xmp) {
  QXmlStreamReader reader(xmp);
  int derivedFromDepth = -1;
  int depth = 0;
  while (!reader.atEnd()) {
    const QXmlStreamReader::TokenType token = reader.readNext();
    if (token == QXmlStreamReader::StartElement) {
      ++depth;
      if (reader.namespaceUri() == kMediaManagement && reader.name() == u"DerivedFrom") {
        derivedFromDepth = depth;
        const QStringView attribute =
            reader.attributes().value(kResourceRef, QStringLiteral("filePath"));
        if (!attribute.isEmpty()) return attribute.toString();
      } else if (derivedFromDepth > 0 && reader.namespaceUri() == kResourceRef &&
                 reader.name() == u"filePath") {
        const QString path = reader.readElementText();
        if (!path.isEmpty()) return path;
        --depth;  // readElementText consumed the end element
      }
    } else if (token == QXmlStreamReader::EndElement) {
      if (depth == derivedFromDepth) derivedFromDepth = -1;
      --depth;
    }
  }
  return std::nullopt;
}

// The XMP packet of an uncompressed iTXt chunk's data, if it is one.
std::optional<QByteArray> xmpOf(const QByteArray& data) {
  const QByteArray keyword(kXmpKeyword, sizeof kXmpKeyword);  // with its NUL
  if (!data.startsWith(keyword)) return std::nullopt;
  qsizetype at = keyword.size();
  if (at + 2 > data.size() || data[at] != 0) return std::nullopt;  // compressed: not ours
  at += 2;                                                         // flag and method
  for (int field = 0; field < 2; ++field) {                        // language, translated keyword
    at = data.indexOf('\0', at);
    if (at < 0) return std::nullopt;
    ++at;
  }
  return data.mid(at);
}

}  // namespace

namespace ResultRecord {

std::optional<QString> sourceOf(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  if (file.read(8) != QByteArray(kSignature, 8)) return std::nullopt;
  for (int chunk = 0; chunk < kMostChunks; ++chunk) {
    const QByteArray header = file.read(8);
    if (header.size() != 8) return std::nullopt;
    const quint32 length = qFromBigEndian<quint32>(header.constData());
    const QByteArray type = header.mid(4, 4);
    if (type == "IDAT" || type == "IEND") return std::nullopt;
    if (type == "iTXt" && length <= kLargestXmp) {
      const QByteArray data = file.read(length);
      if (data.size() != static_cast<qsizetype>(length)) return std::nullopt;
      if (const std::optional<QByteArray> xmp = xmpOf(data)) return derivedFromIn(*xmp);
      if (!file.seek(file.pos() + 4)) return std::nullopt;  // its CRC
    } else if (!file.seek(file.pos() + qint64{length} + 4)) {
      return std::nullopt;
    }
  }
  return std::nullopt;
}

}  // namespace ResultRecord
