/*
 * Keeps a small list of style records with at most one per kind, and searches it linearly by kind.
 * The constructors go through add, which upholds that rule; lerp writes to the list directly and
 * keeps the rule by its own two passes. Equality relies on it as well.
 */
#include "toolkit/material/theme_extension.h"

#include <algorithm>

namespace toolkit {

ThemeExtensions::ThemeExtensions(std::initializer_list<ThemeExtensionRef> records) {
  for (const ThemeExtensionRef& record : records) add(record);
}

ThemeExtensions::ThemeExtensions(const std::vector<ThemeExtensionRef>& records) {
  for (const ThemeExtensionRef& record : records) add(record);
}

void ThemeExtensions::add(ThemeExtensionRef record) {
  if (!record) return;
  const auto held = std::find_if(records_.begin(), records_.end(), [&](const ThemeExtensionRef& r) {
    return r->kind() == record->kind();
  });
  if (held != records_.end()) {
    *held = std::move(record);
  } else {
    records_.push_back(std::move(record));
  }
}

const ThemeExtension* ThemeExtensions::find(std::type_index kind) const {
  for (const ThemeExtensionRef& record : records_) {
    if (record->kind() == kind) return record.get();
  }
  return nullptr;
}

ThemeExtensions ThemeExtensions::lerp(const ThemeExtensions& a, const ThemeExtensions& b,
                                      double t) {
  ThemeExtensions result;
  result.records_.reserve(a.size() + b.size());
  for (const ThemeExtensionRef& record : a.records_) {
    const auto other =
        std::find_if(b.records_.begin(), b.records_.end(),
                     [&](const ThemeExtensionRef& r) { return r->kind() == record->kind(); });
    // A kind that b lacks keeps the same shared record, with no copy made.
    result.records_.push_back(other == b.records_.end() ? record : record->lerp(*other, t));
  }
  // Only kinds missing from a are taken, or the blended ones would appear twice: kinds X, Y with
  // Y, Z give X, Y, Z.
  for (const ThemeExtensionRef& record : b.records_) {
    if (!a.find(record->kind())) result.records_.push_back(record);
  }
  return result;
}

bool operator==(const ThemeExtensions& a, const ThemeExtensions& b) {
  if (a.size() != b.size()) return false;
  // With equal sizes and no repeated kind, finding each record of a in b leaves none of b
  // unmatched.
  return std::all_of(a.begin(), a.end(), [&](const ThemeExtensionRef& record) {
    const ThemeExtension* other = b.find(record->kind());
    return other && record->equals(*other);
  });
}

}  // namespace toolkit
