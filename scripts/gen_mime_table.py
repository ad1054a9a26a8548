#!/usr/bin/python3
"""Writes app/core/zr_mime_table.inc, the extension-to-MIME-type table of ZRMimeInfo.

Inputs:
  assets/mime/keys.txt     every key of the table with the top-level type of its
                           value, and the exact value of each image row
  freedesktop.org.xml      the shared-mime-info database (Debian package
                           shared-mime-info), for the values of the other rows

How a non-image key gets its value, first rule that gives one wins:
  1. "type/name:pattern" keys: the type before the colon, when the database knows
     it and lists the pattern among its globs.
  2. "ext:cs" keys: the case-sensitive glob "*.ext" of the database.
  3. The glob "*.<key>" of the database (case-sensitive globs must match exactly,
     the others ignoring case). Among the types that claim it, one with the right
     top-level type; higher glob weight first, then database order.
  4. A type that claims the glob but has another top-level type: its first alias,
     then its nearest parent type (sub-class-of), that has the right one.
  5. A type or alias of the database named "<top>/<key>" or "<top>/x-<key>".
  6. Invented: "<top>/x-<key>" with the key cut down to characters allowed in a
     MIME subtype. A key with none of those ("*") gets the generic type of its
     top-level type (text/plain, application/octet-stream).

The script checks its own output (key count, counts per top-level type, unique
keys in byte order, valid type names, image rows as given) and exits with an
error message instead of writing a doubtful table. It is deterministic: the same
inputs give the same bytes.

Usage: scripts/gen_mime_table.py [--database PATH] [--keys PATH] [--output PATH] [--check]
  --check  writes nothing; fails when the output file differs from what the
           inputs give.
"""

import argparse
import collections
import os
import re
import sys
import xml.etree.ElementTree as ET

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
KEYS_PATH = os.path.join(ROOT, "assets", "mime", "keys.txt")
OUTPUT_PATH = os.path.join(ROOT, "app", "core", "zr_mime_table.inc")
DATABASE_PATH = "/usr/share/mime/packages/freedesktop.org.xml"
NS = "{http://www.freedesktop.org/standards/shared-mime-info}"

EXPECTED_COUNTS = {
    "application": 607,
    "text": 182,
    "image": 119,
    "audio": 75,
    "video": 58,
    "model": 6,
    "font": 5,
    "message": 1,
    "x-epoc": 1,
}
EXPECTED_TOTAL = 1054

# Rows the rest of the program relies on; a database that changes them is a
# reason to look before committing.
REQUIRED_VALUES = {
    "gz": "application/gzip",
    "pdf": "application/pdf",
    "mov": "video/quicktime",
    "c": "text/x-csrc",
    "jpg": "image/jpeg",
}

GENERIC_TYPES = {"text": "text/plain", "application": "application/octet-stream"}

# RFC 6838 restricted names: a top-level type and a subtype.
TYPE_NAME = re.compile(r"^[a-z0-9][a-z0-9!#$&^_.+-]*/[A-Za-z0-9][A-Za-z0-9!#$&^_.+-]*$")

DEFAULT_WEIGHT = 50


class GenerationError(Exception):
    pass


def fail_unless(condition, message):
    if not condition:
        raise GenerationError(message)


def top_level(mime):
    return mime.split("/", 1)[0]


def read_keys(path):
    """Returns [(key, top, image value or None)] in file order."""
    rows = []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            fields = line.split("\t")
            where = f"{path}:{number}"
            fail_unless(len(fields) in (2, 3), f"{where}: expected 2 or 3 tab-separated fields")
            key, top = fields[0], fields[1]
            value = fields[2] if len(fields) == 3 else None
            fail_unless(key != "" and key.isascii() and key.isprintable() and key.strip() == key,
                        f"{where}: key {key!r} is not printable ASCII without spaces")
            fail_unless(top in EXPECTED_COUNTS, f"{where}: unknown top-level type {top!r}")
            if top == "image":
                fail_unless(value is not None, f"{where}: image row {key!r} has no value")
                fail_unless(top_level(value) == "image", f"{where}: {value!r} is no image type")
            else:
                fail_unless(value is None, f"{where}: only image rows carry a value")
            rows.append((key, top, value))
    return rows


class Database:
    def __init__(self, path):
        root = ET.parse(path).getroot()
        fail_unless(root.tag == NS + "mime-info", f"{path}: not a shared-mime-info database")
        self.types = []  # canonical names in database order
        self.aliases = {}  # canonical name -> [alias]
        self.parents = {}  # canonical name -> [parent]
        self.globs = {}  # canonical name -> [(pattern, weight, case_sensitive)]
        self.names = set()  # canonical names and aliases
        for element in root.findall(NS + "mime-type"):
            name = element.get("type")
            self.types.append(name)
            self.names.add(name)
            self.aliases[name] = [a.get("type") for a in element.findall(NS + "alias")]
            self.names.update(self.aliases[name])
            self.parents[name] = [p.get("type") for p in element.findall(NS + "sub-class-of")]
            self.globs[name] = [(g.get("pattern"), int(g.get("weight", DEFAULT_WEIGHT)),
                                 g.get("case-sensitive") == "true")
                                for g in element.findall(NS + "glob")]
        fail_unless(len(self.types) > 500,
                    f"{path}: only {len(self.types)} types, expected hundreds")
        self.canonical = {}
        for name in self.types:
            self.canonical[name] = name
        for name in self.types:
            for alias in self.aliases[name]:
                self.canonical.setdefault(alias, name)

    def claims(self, pattern, case_sensitive_only=False):
        """Types whose glob is `pattern`, as [(weight, order, type)], best first."""
        found = []
        for order, name in enumerate(self.types):
            best = None
            for glob, weight, case_sensitive in self.globs[name]:
                if case_sensitive:
                    hit = glob == pattern
                else:
                    hit = not case_sensitive_only and glob.lower() == pattern.lower()
                if hit and (best is None or weight > best):
                    best = weight
            if best is not None:
                found.append((best, order, name))
        found.sort(key=lambda item: (-item[0], item[1]))
        return found

    def related_with_top(self, name, top):
        """The first alias, then the nearest ancestor, of `name` under `top`."""
        for alias in self.aliases.get(name, []):
            if top_level(alias) == top:
                return alias
        seen = {name}
        level = [name]
        while level:
            following = []
            for current in level:
                for parent in self.parents.get(self.canonical.get(current, current), []):
                    if parent in seen:
                        continue
                    if top_level(parent) == top:
                        return parent
                    seen.add(parent)
                    following.append(parent)
            level = following
        return None


def subtype_token(key):
    token = re.sub(r"[^a-z0-9.+-]+", "-", key.lower())
    token = re.sub(r"-{2,}", "-", token).strip("-.")
    return token


def choose_value(key, top, db):
    """Returns (value, how) for a non-image key."""
    if ":" in key:
        before, after = key.split(":", 1)
        if "/" in before:
            name = db.canonical.get(before)
            if (name is not None and top_level(before) == top
                    and any(g.lower() == after.lower() for g, _, _ in db.globs[name])):
                return before, "type before the colon"
        elif after == "cs":
            claims = [c for c in db.claims("*." + before, case_sensitive_only=True)
                      if top_level(c[2]) == top]
            if claims:
                return claims[0][2], "case-sensitive glob"

    claims = db.claims("*." + key)
    for _, _, name in claims:
        if top_level(name) == top:
            return name, "glob"
    for _, _, name in claims:
        related = db.related_with_top(name, top)
        if related is not None:
            return related, "alias or parent of the glob's type"

    for candidate in (f"{top}/{key}", f"{top}/x-{key}"):
        if candidate in db.names and TYPE_NAME.match(candidate):
            return candidate, "type name"

    token = subtype_token(key)
    if token:
        return f"{top}/x-{token}", "invented"
    fail_unless(top in GENERIC_TYPES, f"no value can be made for key {key!r} of {top!r}")
    return GENERIC_TYPES[top], "invented"


def build_table(rows, db):
    table = []
    how_counts = collections.Counter()
    invented = []
    for key, top, value in rows:
        if value is None:
            value, how = choose_value(key, top, db)
            if how == "invented":
                invented.append(key)
        else:
            how = "given"
        how_counts[how] += 1
        table.append((key, top, value))
    table.sort(key=lambda row: row[0].encode("ascii"))
    return table, how_counts, invented


def verify(rows, table):
    keys = [key for key, _, _ in table]
    fail_unless(len(keys) == EXPECTED_TOTAL, f"{len(keys)} keys, expected {EXPECTED_TOTAL}")
    duplicates = sorted(k for k, n in collections.Counter(keys).items() if n > 1)
    fail_unless(not duplicates, "duplicate keys: " + ", ".join(duplicates))
    encoded = [key.encode("ascii") for key in keys]
    fail_unless(all(a < b for a, b in zip(encoded, encoded[1:])),
                "keys are not in strictly ascending byte order")

    counts = collections.Counter(top_level(value) for _, _, value in table)
    fail_unless(dict(counts) == EXPECTED_COUNTS,
                f"counts per top-level type {dict(sorted(counts.items()))},"
                f" expected {EXPECTED_COUNTS}")

    given = {key: value for key, _, value in rows}
    for key, top, value in table:
        fail_unless(TYPE_NAME.match(value) is not None,
                    f"{key!r}: {value!r} is not a valid type name")
        fail_unless(top_level(value) == top, f"{key!r}: {value!r} is not under {top!r}")
        if top == "image":
            fail_unless(value == given[key],
                        f"{key!r}: {value!r} differs from the given {given[key]!r}")
        else:
            fail_unless(not value.startswith("image/"), f"{key!r}: non-image row has {value!r}")
        for text in (key, value):
            plain = text.isascii() and text.isprintable() and '"' not in text and "\\" not in text
            fail_unless(plain, f"{text!r} cannot be written as a plain string literal")

    values = {key: value for key, _, value in table}
    for key, value in REQUIRED_VALUES.items():
        fail_unless(values.get(key) == value,
                    f"{key!r} gives {values.get(key)!r}, expected {value!r}")


def render(table):
    lines = [
        "// Generated by scripts/gen_mime_table.py from assets/mime/keys.txt and the",
        "// shared-mime-info database; do not edit by hand, change the inputs and run",
        "// the script again. The elements of ZRMimeInfo's table: {key, MIME type},",
        f"// {len(table)} rows, keys in strictly ascending byte order (binary-searched).",
        "// clang-format off",
    ]
    for key, _, value in table:
        lines.append(f'{{"{key}", "{value}"}},')
    lines.append("// clang-format on")
    return "\n".join(lines) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n", 1)[0])
    parser.add_argument("--database", default=DATABASE_PATH)
    parser.add_argument("--keys", default=KEYS_PATH)
    parser.add_argument("--output", default=OUTPUT_PATH)
    parser.add_argument("--check", action="store_true")
    arguments = parser.parse_args()

    try:
        rows = read_keys(arguments.keys)
        db = Database(arguments.database)
        table, how_counts, invented = build_table(rows, db)
        verify(rows, table)
    except (GenerationError, OSError, ET.ParseError) as error:
        print(f"gen_mime_table: {error}", file=sys.stderr)
        return 1

    text = render(table)
    if arguments.check:
        try:
            with open(arguments.output, encoding="utf-8", newline="") as f:
                current = f.read()
        except OSError as error:
            print(f"gen_mime_table: {error}", file=sys.stderr)
            return 1
        if current != text:
            print(f"gen_mime_table: {arguments.output} is out of date", file=sys.stderr)
            return 1
        print(f"{arguments.output} is up to date")
        return 0

    with open(arguments.output, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)
    summary = ", ".join(f"{how} {n}" for how, n in sorted(how_counts.items()))
    print(f"wrote {arguments.output}: {len(table)} rows ({summary})")
    print(f"invented ({len(invented)}): {' '.join(sorted(invented, key=str.encode))}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
