/*
 * Tests the table that maps file extensions to MIME types from three sides. File names go through
 * getMimeFromFile, which lowers the extension and falls back to text/plain; keys go straight to
 * lookup, which matches exactly and returns an empty text on a miss; and the table itself is
 * walked row by row for order, counts, form and agreement with keys.txt. A change to the table
 * therefore usually needs the list and the expected counts changed with it.
 */
#include <gtest/gtest.h>

#include <QString>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/zr_mime_info.h"
#include "toolkit/foundation/file.h"

namespace {

std::string mimeOf(const char* utf8Path) {
  return ZRMimeInfo::getMimeFromFile(toolkit::File(QString::fromUtf8(utf8Path))).toStdString();
}

// Without a slash, find gives npos and substr then returns the whole text, so a malformed type
// shows up in the counts under its full name.
std::string topLevelOf(std::string_view mimeType) {
  return std::string(mimeType.substr(0, mimeType.find('/')));
}

// ---------------------------------------------------------------------------
// getMimeFromFile: file names against the expected type.

struct FileCase {
  const char* path;
  const char* mimeType;
};

// GoogleTest finds this overload by the argument's type and uses it to name the case in its
// output; without it the struct would be printed as raw bytes.
void PrintTo(const FileCase& c, std::ostream* os) {
  *os << c.path << " -> " << c.mimeType;
}

class ZRMimeInfoFromFile : public testing::TestWithParam<FileCase> {};

TEST_P(ZRMimeInfoFromFile, GivesTheTableValueOfTheLowerCasedExtension) {
  EXPECT_EQ(mimeOf(GetParam().path), GetParam().mimeType);
}

INSTANTIATE_TEST_SUITE_P(CaseOfTheExtension, ZRMimeInfoFromFile,
                         testing::Values(FileCase{"/photos/photo.JPG", "image/jpeg"},
                                         FileCase{"/photos/photo.Jpg", "image/jpeg"},
                                         FileCase{"/photos/photo.jpg", "image/jpeg"},
                                         FileCase{"/photos/photo.JPEG", "image/jpeg"},
                                         FileCase{"/photos/photo.HeIf", "image/heif"},
                                         // Lowered first, so the stored key "C" is never reached.
                                         FileCase{"/src/photo.C", "text/x-csrc"},
                                         FileCase{"/src/photo.c", "text/x-csrc"}));

INSTANTIATE_TEST_SUITE_P(
    Images, ZRMimeInfoFromFile,
    testing::Values(
        FileCase{"/a/photo.heic", "image/heif"}, FileCase{"/a/photo.webp", "image/webp"},
        FileCase{"/a/drawing.svg", "image/svg+xml"},
        FileCase{"/a/icon.ico", "image/vnd.microsoft.icon"}, FileCase{"/a/photo.png", "image/png"},
        FileCase{"/a/photo.tif", "image/tiff"}, FileCase{"C:\\Users\\me\\Scan.PNG", "image/png"},
        // A hidden file's whole name after the dot is its extension.
        FileCase{"/a/.jpg", "image/jpeg"},
        // Not photographs, but image types all the same.
        FileCase{"/a/drawing.dxf", "image/vnd.dxf"}, FileCase{"/a/plan.dwg", "image/vnd.dwg"},
        FileCase{"/a/chart.cgm", "image/cgm"}, FileCase{"/a/scene.lwo", "image/x-lwo"},
        FileCase{"/a/brush.gbr", "image/x-gimp-gbr"}));

INSTANTIATE_TEST_SUITE_P(OtherTypes, ZRMimeInfoFromFile,
                         testing::Values(FileCase{"/a/archive.tar.gz", "application/gzip"},
                                         FileCase{"/a/scan.pdf", "application/pdf"},
                                         FileCase{"/a/clip.mov", "video/quicktime"},
                                         FileCase{"/a/clip.MOV", "video/quicktime"},
                                         // Only the last extension counts.
                                         FileCase{"/a/photo.xyz.png", "image/png"},
                                         FileCase{"/a/photo.png.xyz", "text/plain"}));

// The fallback is the same for no extension, an unknown one and an empty path. A passing row here
// does not show that a key exists, since text/plain is also what a miss gives.
INSTANTIATE_TEST_SUITE_P(
    FallBackToPlainText, ZRMimeInfoFromFile,
    testing::Values(FileCase{"/a/README", "text/plain"}, FileCase{"/a/photo.xyz", "text/plain"},
                    FileCase{"/a/photo.", "text/plain"}, FileCase{"", "text/plain"},
                    // The dot sits in a folder name, not in the file name.
                    FileCase{"/a/photos.jpg/README", "text/plain"},
                    // Keys are plain texts, not patterns.
                    FileCase{"/a/x.anim1", "text/plain"}, FileCase{"/a/x.outfile", "text/plain"},
                    FileCase{"/a/x.c:", "text/plain"},
                    // Longer than any key.
                    FileCase{"/a/x.abcdefghijklmnopqrstuvwxyzabcdefghijklmnop", "text/plain"}));

INSTANTIATE_TEST_SUITE_P(NonAsciiExtensions, ZRMimeInfoFromFile,
                         testing::Values(
                             // Narrowed to a byte, U+0167 would read "g" and the extension "gz".
                             FileCase{"/a/archive.\u0167z", "text/plain"},
                             // Full-width letters lower to full-width letters, which no key holds.
                             FileCase{"/a/photo.\uFF2A\uFF30\uFF27", "text/plain"},
                             FileCase{"/a/photo.j\u00E9g", "text/plain"},
                             // Lowering follows Unicode: the Kelvin sign lowers to an ASCII "k".
                             FileCase{"/a/raw.\u212A25", "image/x-kodak-k25"}));

// ---------------------------------------------------------------------------
// Keys that are not plain extensions are still plain keys: reached through a
// file name when they can be, matched whole, never as patterns.

struct OddKeyCase {
  const char* path;
  // The key is spelled as the table stores it, which can differ from the path: "/a/x.ANIM[1-9J]"
  // has to be lowered before it equals "anim[1-9j]".
  const char* key;
  const char* topLevel;
};

void PrintTo(const OddKeyCase& c, std::ostream* os) {
  *os << c.path << " (key " << c.key << ")";
}

class ZRMimeInfoOddKeys : public testing::TestWithParam<OddKeyCase> {};

// The full type is not written in the cases. It is taken from an exact lookup of the key, and the
// file name must then lead to that same type, while only the top-level part is compared with a
// fixed expectation.
TEST_P(ZRMimeInfoOddKeys, AreMatchedAsWholeTexts) {
  const std::string_view stored = ZRMimeInfo::lookup(GetParam().key);
  // Stops here on a missing key, because the comparisons below would only report confusing
  // differences against an empty type.
  ASSERT_FALSE(stored.empty()) << "no row for key " << GetParam().key;
  EXPECT_EQ(topLevelOf(stored), GetParam().topLevel);
  EXPECT_EQ(mimeOf(GetParam().path), std::string(stored));
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ZRMimeInfoOddKeys,
    testing::Values(OddKeyCase{"/a/x.out*", "out*", "application"},
                    OddKeyCase{"/a/x.anim[1-9j]", "anim[1-9j]", "video"},
                    OddKeyCase{"/a/x.ANIM[1-9J]", "anim[1-9j]", "video"},
                    OddKeyCase{"/a/x.c:cs", "c:cs", "text"},
                    OddKeyCase{"/a/x.C:cs", "c:cs", "text"},
                    OddKeyCase{"/a/x.gs:cs", "gs:cs", "text"}, OddKeyCase{"/a/x.*", "*", "text"},
                    OddKeyCase{"/a/x.mp+", "mp+", "audio"}, OddKeyCase{"/a/x.c++", "c++", "text"},
                    OddKeyCase{"/a/x.h++", "h++", "text"},
                    OddKeyCase{"/a/x.json-patch", "json-patch", "application"},
                    OddKeyCase{"/a/x.vbox-extpack", "vbox-extpack", "application"}));

// ---------------------------------------------------------------------------
// lookup: exact, case-sensitive, whole-text search.

TEST(ZRMimeInfoLookup, ComparesCaseSensitively) {
  EXPECT_EQ(ZRMimeInfo::lookup("jpg"), "image/jpeg");
  // lookup does no lowering of its own; that is left to getMimeFromFile, so a direct caller must
  // pass the key in its stored case.
  EXPECT_EQ(ZRMimeInfo::lookup("JPG"), "");
  EXPECT_EQ(ZRMimeInfo::lookup("Jpg"), "");
  // Upper-case keys exist in the table and are found when asked for exactly.
  EXPECT_FALSE(ZRMimeInfo::lookup("C").empty());
  EXPECT_FALSE(ZRMimeInfo::lookup("C:cs").empty());
}

TEST(ZRMimeInfoLookup, MissesAnythingButAWholeKey) {
  // The near misses are a prefix, a longer text, added spaces or dots, texts that a pattern key
  // would match, and MIME types given in place of keys. "!" and "~" sort before and after all
  // letters and digits, which sends the search towards the two ends of the table.
  for (const char* text : {"", "jp", "jpgx", " jpg", "jpg ", "jpg.", ".jpg", "anim1", "outfile",
                           "text/plain", "application/x-trash", "!", "~", "zzzzzz"}) {
    EXPECT_EQ(ZRMimeInfo::lookup(text), "") << "for '" << text << "'";
  }
}

TEST(ZRMimeInfoLookup, FindsTheFirstAndLastRows) {
  const auto table = ZRMimeInfo::table();
  // front() and back() are undefined on an empty table, so the test must stop here if there are no
  // rows.
  ASSERT_FALSE(table.empty());
  // The end rows are where a search over a sorted range is most easily off by one.
  EXPECT_EQ(ZRMimeInfo::lookup(table.front().key), table.front().mimeType);
  EXPECT_EQ(ZRMimeInfo::lookup(table.back().key), table.back().mimeType);
}

// ---------------------------------------------------------------------------
// The whole table: faults of the generator or of a hand edit.

bool byteLess(std::string_view a, std::string_view b) {
  // The bytes are compared as unsigned values. Where char is signed, a byte such as 0xC3 would be
  // -61 and sort before "a", while by byte value it belongs after all ASCII.
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
  });
}

TEST(ZRMimeInfoTable, IsStrictlySortedByByteValue) {
  const auto table = ZRMimeInfo::table();
  for (std::size_t i = 1; i < table.size(); ++i) {
    // The comparison is strict, so two equal neighbours fail as well; in a table that passes, no
    // key can occur twice. A row added by hand has to go in its sorted place, with upper case
    // before lower case.
    EXPECT_TRUE(byteLess(table[i - 1].key, table[i].key))
        << "'" << table[i - 1].key << "' before '" << table[i].key << "'";
  }
}

TEST(ZRMimeInfoTable, EveryKeyFindsItsOwnRow) {
  // Complements the order check: each row must be reachable through lookup, not just present.
  for (const ZRMimeInfo::Entry& entry : ZRMimeInfo::table()) {
    EXPECT_EQ(ZRMimeInfo::lookup(entry.key), entry.mimeType) << "key '" << entry.key << "'";
  }
}

TEST(ZRMimeInfoTable, HasTheExpectedNumberOfRowsPerTopLevelType) {
  std::map<std::string, int> counts;
  // A new map entry starts at zero, so top-level types not foreseen below are counted too and make
  // the comparison of the maps fail.
  for (const ZRMimeInfo::Entry& entry : ZRMimeInfo::table()) ++counts[topLevelOf(entry.mimeType)];
  const std::map<std::string, int> expected{{"application", 607}, {"text", 182},  {"image", 119},
                                            {"audio", 75},        {"video", 58},  {"model", 6},
                                            {"font", 5},          {"message", 1}, {"x-epoc", 1}};
  EXPECT_EQ(counts, expected);
  // The expected counts add up to this total: 607 + 182 + 119 + 75 + 58 + 6 + 5 + 1 + 1 = 1054. A
  // row added or removed changes one count and the total.
  EXPECT_EQ(ZRMimeInfo::table().size(), 1054u);
}

TEST(ZRMimeInfoTable, ValuesAreTypeNames) {
  const auto isNameChar = [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::string_view("!#$&^_.+-").find(c) != std::string_view::npos;
  };
  for (const ZRMimeInfo::Entry& entry : ZRMimeInfo::table()) {
    const std::string_view value = entry.mimeType;
    const std::size_t slash = value.find('/');
    // Both sides of the first slash must be non-empty. The slash is not a name character, so a
    // second one fails the check of the right-hand part: "a/b/c" is rejected. The tests for the
    // slash come first because the substr calls rely on its position.
    const bool wellFormed = slash != std::string_view::npos && slash > 0 &&
                            slash + 1 < value.size() &&
                            std::ranges::all_of(value.substr(0, slash), isNameChar) &&
                            std::ranges::all_of(value.substr(slash + 1), isNameChar);
    EXPECT_TRUE(wellFormed) << "key '" << entry.key << "': '" << value << "'";
  }
}

// The list the table is generated from: key, top-level type and, for image
// rows, the exact value. Found beside this source file, in the same checkout.
struct ListedKey {
  std::string topLevel;
  // Filled from the optional third field and left empty for a line with two. An image row listed
  // without it therefore fails the comparison with the table's type.
  std::string imageType;
};

std::map<std::string, ListedKey> readKeysList() {
  // ZR_SOURCE_DIR has to be defined by the build as the root of the source tree.
  const std::filesystem::path path = std::filesystem::path(ZR_SOURCE_DIR) / "assets/mime/keys.txt";
  std::ifstream in(path);
  std::map<std::string, ListedKey> keys;
  if (!in) {
    // Records the failure without leaving the function, as GoogleTest's fatal checks work only in
    // functions that return void. The empty map then stops the caller at its size check.
    ADD_FAILURE() << "cannot read " << path;
    return keys;
  }
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line.front() == '#') continue;
    std::vector<std::string> fields;
    std::size_t start = 0;
    // Cuts the line at each tab, and the rest after the last tab becomes the final field. For
    // "png", "image" and "image/png" the tabs are at 3 and 9, so start moves from 0 to 4 to 10.
    // Empty fields are kept, so a stray tab raises the field count.
    for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1) {
      fields.push_back(line.substr(start, tab - start));
    }
    fields.push_back(line.substr(start));
    if (fields.size() != 2 && fields.size() != 3) {
      ADD_FAILURE() << "malformed line in keys.txt: '" << line << "'";
      continue;
    }
    // emplace leaves an existing entry untouched and reports false, so a repeated key is reported
    // and its first line stays in force.
    const bool added =
        keys.emplace(fields[0], ListedKey{fields[1], fields.size() == 3 ? fields[2] : ""}).second;
    EXPECT_TRUE(added) << "key listed twice: '" << fields[0] << "'";
  }
  return keys;
}

TEST(ZRMimeInfoTable, AgreesWithTheKeysList) {
  const std::map<std::string, ListedKey> listed = readKeysList();
  // Skipped or repeated lines make the map smaller, so this also catches a list that was read only
  // in part.
  ASSERT_EQ(listed.size(), 1054u);

  // Collected on the way so that the second loop can check the opposite direction: the first loop
  // finds table keys missing from the list, the second finds listed keys missing from the table.
  std::set<std::string> tableKeys;
  for (const ZRMimeInfo::Entry& entry : ZRMimeInfo::table()) {
    const std::string key(entry.key);
    tableKeys.insert(key);
    const auto it = listed.find(key);
    if (it == listed.end()) {
      ADD_FAILURE() << "key '" << key << "' is not in keys.txt";
      continue;
    }
    const ListedKey& row = it->second;
    EXPECT_EQ(topLevelOf(entry.mimeType), row.topLevel) << "key '" << key << "'";
    // Only image rows have their exact type in the list. For the others a wrong subtype under the
    // right top-level type passes here.
    if (row.topLevel == "image") {
      EXPECT_EQ(entry.mimeType, row.imageType) << "key '" << key << "'";
    } else {
      EXPECT_FALSE(entry.mimeType.starts_with("image/")) << "key '" << key << "'";
    }
  }
  for (const auto& [key, row] : listed) {
    EXPECT_TRUE(tableKeys.contains(key)) << "listed key '" << key << "' is not in the table";
  }
}

}  // namespace
