#pragma once

#include <initializer_list>
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace toolkit {

class ThemeExtension;
using ThemeExtensionRef = std::shared_ptr<const ThemeExtension>;

// A record of style data of a kind the toolkit does not know, carried by a
// theme description beside its built-in styles. The record's kind is its
// identity: a description holds at most one record of each kind and looks it
// up by kind. Records are immutable and shared: always create them with
// std::make_shared (lerp may hand back the record itself).
//
// Derive from ThemeExtensionOf<YourRecord> rather than from this class.
class ThemeExtension : public std::enable_shared_from_this<ThemeExtension> {
 public:
  virtual ~ThemeExtension() = default;

  // The record's kind.
  virtual std::type_index kind() const = 0;

  // The blend of this record (t = 0) towards `other` (t = 1), a new record.
  // When `other` is absent or of another kind: this very record.
  virtual ThemeExtensionRef lerp(const ThemeExtensionRef& other, double t) const = 0;

  // Same kind and equal values.
  virtual bool equals(const ThemeExtension& other) const = 0;

 protected:
  ThemeExtension() = default;
  ThemeExtension(const ThemeExtension&) = default;
  ThemeExtension& operator=(const ThemeExtension&) = default;
};

// The base of a concrete record type `Record`, which provides
//   Record lerpSameKind(const Record& other, double t) const;
//   bool operator==(const Record&) const;
// and gets the kind, the kind check of lerp and equality from here.
template <class Record>
class ThemeExtensionOf : public ThemeExtension {
 public:
  std::type_index kind() const final { return typeid(Record); }

  ThemeExtensionRef lerp(const ThemeExtensionRef& other, double t) const final {
    if (!other || other->kind() != kind()) return shared_from_this();
    return std::make_shared<const Record>(
        self().lerpSameKind(static_cast<const Record&>(*other), t));
  }

  bool equals(const ThemeExtension& other) const final {
    return other.kind() == kind() && self() == static_cast<const Record&>(other);
  }

  // The base holds no values, so a record's defaulted == compares only its own.
  friend bool operator==(const ThemeExtensionOf&, const ThemeExtensionOf&) { return true; }

 private:
  const Record& self() const { return static_cast<const Record&>(*this); }
};

// The records of one theme description, at most one per kind, in the order
// they were added. Plain value; copies share the (immutable) records.
class ThemeExtensions {
 public:
  ThemeExtensions() = default;
  ThemeExtensions(std::initializer_list<ThemeExtensionRef> records);
  explicit ThemeExtensions(const std::vector<ThemeExtensionRef>& records);

  // Adds `record`; one of a kind already held is replaced in its place. A
  // null record is ignored.
  void add(ThemeExtensionRef record);

  // The record of `kind`, or null. Valid while this list holds it.
  const ThemeExtension* find(std::type_index kind) const;
  // The record of type Record, or null.
  template <class Record>
  const Record* get() const {
    return static_cast<const Record*>(find(typeid(Record)));
  }
  template <class Record>
  bool contains() const {
    return get<Record>() != nullptr;
  }

  std::size_t size() const { return records_.size(); }
  bool empty() const { return records_.empty(); }
  auto begin() const { return records_.begin(); }
  auto end() const { return records_.end(); }

  // Each record of `a` blended with the record of its kind in `b` (or kept
  // when `b` has none); records only `b` holds join as they are.
  static ThemeExtensions lerp(const ThemeExtensions& a, const ThemeExtensions& b, double t);

  // The same kinds with equal values, in any order.
  friend bool operator==(const ThemeExtensions& a, const ThemeExtensions& b);

 private:
  std::vector<ThemeExtensionRef> records_;
};

}  // namespace toolkit
