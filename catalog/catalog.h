#pragma once

#include <array>
#include <filesystem>
#include <istream>
#include <string>
#include <vector>

namespace vasko {

// In-memory copy of the message catalog: one 77-character record per catalog
// line (number right-justified in columns 1-4, then columns 5-77 as read) and
// the index from message number to the record of its first line.
struct Catalog {
  static constexpr int kMaxRecords = 20000;
  static constexpr int kIndexSize = 1001;  // entries 1..1001

  std::vector<std::string> records;         // records[r-1] is record r
  std::array<int, kIndexSize + 1> index{};  // index[0] unused

  // Records [first, last] (1-based) of message n; empty when first > last.
  struct Range {
    int first = 1;
    int last = 0;
    bool empty() const { return first > last; }
  };
  Range range(int n) const;
};

// Reads a catalog in the numbered-line format up to its 9999 terminator
// (at most 20000 lines, each read to its first 80 columns).
// `name` is used in error reports. Throws RunError on a missing terminator or
// a number field that is not an integer.
Catalog load_catalog(std::istream& in, const std::string& name);

// Opens and loads the catalog file; throws RunError naming the file when it
// cannot be opened or is not a regular file.
Catalog load_catalog_file(const std::filesystem::path& path);

}  // namespace vasko
