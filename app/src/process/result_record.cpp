#include "app/src/process/result_record.h"

#include <QFile>
#include <QXmlStreamReader>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <cstdio>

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

// The PNG chunk checksum (CRC-32 of ISO 3309, over the type and the data).
quint32 crcOf(const QByteArray& bytes) {
  static const auto table = [] {
    std::array<quint32, 256> entries{};
    for (quint32 n = 0; n < 256; ++n) {
      quint32 c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
      entries[n] = c;
    }
    return entries;
  }();
  quint32 crc = 0xffffffffu;
  for (const char byte : bytes) crc = table[(crc ^ static_cast<quint8>(byte)) & 0xff] ^ (crc >> 8);
  return crc ^ 0xffffffffu;
}

QByteArray bigEndian(quint32 value) {
  QByteArray bytes(4, '\0');
  qToBigEndian(value, bytes.data());
  return bytes;
}

// Characters XML 1.0 cannot hold at all (the C0 controls but tab, line feed
// and carriage return).
bool holdableInXml(const QString& text) {
  return std::none_of(text.cbegin(), text.cend(), [](QChar c) {
    return c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\r';
  });
}

QByteArray xmpPacket(const QString& photoName) {
  return QByteArrayLiteral(
             "<?xpacket begin='\xef\xbb\xbf' id='W5M0MpCehiHzreSzNTczkc9d'?>\n"
             "<x:xmpmeta xmlns:x='adobe:ns:meta/'>\n"
             "<rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>\n"
             " <rdf:Description rdf:about=''\n"
             "  xmlns:stRef='http://ns.adobe.com/xap/1.0/sType/ResourceRef#'\n"
             "  xmlns:xmpMM='http://ns.adobe.com/xap/1.0/mm/'>\n"
             "  <xmpMM:DerivedFrom rdf:parseType='Resource'>\n"
             "   <stRef:filePath>") +
         photoName.toHtmlEscaped().toUtf8() +
         QByteArrayLiteral(
             "</stRef:filePath>\n"
             "  </xmpMM:DerivedFrom>\n"
             " </rdf:Description>\n"
             "</rdf:RDF>\n"
             "</x:xmpmeta>\n"
             "<?xpacket end='w'?>");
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

bool write(const QString& path, const QString& photoName) {
  if (!holdableInXml(photoName)) return false;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QByteArray png = file.readAll();
  file.close();
  // The signature, then IHDR: 4 bytes of length, its type, 13 of data, 4 of CRC.
  constexpr qsizetype afterHeader = 8 + 4 + 4 + 13 + 4;
  if (png.size() < afterHeader || !png.startsWith(QByteArray(kSignature, 8)) ||
      png.mid(12, 4) != "IHDR") {
    return false;
  }
  for (qsizetype at = afterHeader; at + 8 <= png.size();) {  // XMP there already?
    const quint32 length = qFromBigEndian<quint32>(png.constData() + at);
    const QByteArray type = png.mid(at + 4, 4);
    if (type == "IDAT" || type == "IEND") break;
    if (type == "iTXt" &&
        png.mid(at + 8, sizeof kXmpKeyword) == QByteArray(kXmpKeyword, sizeof kXmpKeyword)) {
      return false;
    }
    at += 12 + static_cast<qsizetype>(length);
  }
  // iTXt: keyword, its NUL, no compression (flag and method), no language and
  // no translated keyword (each an empty NUL-ended text), then the packet.
  const QByteArray data =
      QByteArray(kXmpKeyword, sizeof kXmpKeyword) + QByteArray(4, '\0') + xmpPacket(photoName);
  const QByteArray typed = QByteArrayLiteral("iTXt") + data;
  const QByteArray chunk =
      bigEndian(static_cast<quint32>(data.size())) + typed + bigEndian(crcOf(typed));
  // Written beside it and renamed over it: a reader, and the file when this
  // fails half way, see the old file or the new one, never a mix.
  const QString scratch = path + QStringLiteral("_record");
  QFile recorded(scratch);
  const QByteArray bytes = png.left(afterHeader) + chunk + png.mid(afterHeader);
  const bool written = recorded.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                       recorded.write(bytes) == bytes.size() && recorded.flush();
  recorded.close();
  if (written && std::rename(QFile::encodeName(scratch).constData(),
                             QFile::encodeName(path).constData()) == 0) {
    return true;
  }
  QFile::remove(scratch);
  return false;
}

}  // namespace ResultRecord
