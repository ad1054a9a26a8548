#pragma once

#include <QString>
#include <span>
#include <string_view>

#include "toolkit/foundation/file.h"

// The MIME type of a file told from its name alone, through one fixed table from
// extension to MIME type that is built into the program (written by
// scripts/gen_mime_table.py). The file is never opened and the operating
// system's own type database is never asked, so every machine gives the same
// answer. The drop zone treats a file as an image exactly when its type begins
// with "image/".
//
// Holds no state and builds nothing at start-up: the table is a constant array
// searched in place. Every operation is pure; any thread may call them.
class ZRMimeInfo {
 public:
  // One row of the table. Both views point into the program's static data and
  // stay valid for the whole run; nobody frees them.
  struct Entry {
    std::string_view key;
    std::string_view mimeType;
  };

  // The file's extension (FileExtension::getExtension), lower-cased, looked up in
  // the table. A missing key, the empty extension (no dot in the name) included,
  // gives "text/plain". Keys are ASCII, so an extension that still holds another
  // character after lowering never matches. Never fails and never returns an
  // empty text; the caller owns the returned copy.
  static QString getMimeFromFile(const toolkit::File& file);

  // The MIME type stored under `key`, compared exactly and case-sensitively (the
  // caller lowers first); an empty view when the table has no such key. Binary
  // search, no allocation. The view points into static data (see Entry).
  static std::string_view lookup(std::string_view key);

  // Every row, sorted by key in strictly ascending byte order. Static data.
  static std::span<const Entry> table();
};
