#pragma once

#include <array>
#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>

namespace vasko {

/// In-memory copy of the message catalog: one 77-character record per catalog
/// line (number right-justified in columns 1-4, then columns 5-77 as read) and
/// the index from message number to the record of its first line.
struct Catalog {
  static constexpr int kMaxRecords = 20000;
  static constexpr int kIndexSize = 1001;  ///< entries 1..1001
  static constexpr std::size_t kRecordWidth = 77;

  /// The records one after another, kRecordWidth characters each: one block
  /// rather than a string per record.
  std::string records;
  std::array<int, kIndexSize + 1> index{};  ///< index[0] unused

  /// How many records were read.
  int record_count() const { return static_cast<int>(records.size() / kRecordWidth); }
  /// Record r, 1-based as in `index` (1 <= r <= record_count()).
  std::string_view record(int r) const {
    return std::string_view(records).substr(static_cast<std::size_t>(r - 1) * kRecordWidth, kRecordWidth);
  }

  /// Records [first, last] (1-based) of a message; empty when first > last.
  struct Range {
    int first = 1;
    int last = 0;
    bool empty() const { return first > last; }
  };
  /// The records of message n: from its index entry up to the entry of n+1;
  /// empty for a number outside 1..1000.
  Range range(int n) const {
    if (n < 1 || n >= kIndexSize) return {};
    return {index[n], index[n + 1] - 1};
  }
};

/// Reads a catalog in the numbered-line format up to its 9999 terminator (or
/// its 20000th line), each line to its first 80 columns, and builds the
/// index. `name` is used in error reports. Throws RunError on a missing
/// terminator, a number field that is not an integer, or binary bytes.
/// Writes nothing.
Catalog load_catalog(std::istream& in, const std::string& name);

/// Opens and loads the catalog file; throws RunError naming the file when it
/// cannot be opened, is not a regular file, or cannot be read.
Catalog load_catalog_file(const std::string& path);

}  // namespace vasko
