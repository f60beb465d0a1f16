#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vasko {

/// A name of an unknown of the PDE system: up to three characters.
struct UnknownName {
  std::string text;  ///< exactly `length` characters
  int length = 0;    ///< 0 while the unknown has no name yet
};

/// The names of unknowns 1..99; entry 0 is unused.
struct UnknownNames {
  static constexpr int kMax = 99;
  std::array<UnknownName, kMax + 1> entries{};

  /// Unknown k (1..99).
  const UnknownName& operator[](int k) const { return entries[static_cast<std::size_t>(k)]; }
  UnknownName& operator[](int k) { return entries[static_cast<std::size_t>(k)]; }
};

/// Global parameters chosen by the user, each stored as "," followed by the
/// name in a 6-character field, ready for the parm8z common line.
struct GlobalParameters {
  static constexpr int kLimit = 176;
  std::vector<std::string> entries;
  int count() const { return static_cast<int>(entries.size()); }
};

/// When the dialogue offers a FORTRAN block; the values are block levels.
/// An offer is made when its level is at most the run's.
enum class BlockOffer {
  kWithoutAsking = 0,  ///< no question: the block is read at once
  kAlways = 2,         ///< offered in every run
  kOnRequest = 3,      ///< offered only when the user asked for such offers
};

/// A value the run fixed with a plain constant: as the program holds it,
/// and as it was typed (without blanks).
struct KnownValue {
  double value = 0;   ///< as a variable of the program holds it
  std::string shown;  ///< as typed, without blanks
};

/// What the run fixed about the extent of one coordinate, where the answers
/// were plain constants; the checks of later answers compare with it.
struct CoordinateExtent {
  std::optional<KnownValue> first_line;  ///< of its grid, when it has two lines at least
  std::optional<KnownValue> last_line;   ///< likewise
  std::optional<KnownValue> low;         ///< the lower bound of its output points: XA
  std::optional<KnownValue> high;        ///< the upper bound: XB
  bool periodic = false;                 ///< its boundary conditions are periodic
};

/// The extents by coordinate name ("X", "P2"), in the order first named.
struct CoordinateExtents {
  std::vector<std::pair<std::string, CoordinateExtent>> entries;  ///< a few: one per coordinate

  /// The extent of `name`, made empty the first time.
  CoordinateExtent& operator[](std::string_view name) {
    for (auto& [n, extent] : entries) {
      if (n == name) return extent;
    }
    return entries.emplace_back(std::string(name), CoordinateExtent{}).second;
  }
};

/// The answers that later prompts and the message display depend on.
struct Answers {
  UnknownNames unknowns;        ///< filled by the unknown-name dialogue
  GlobalParameters parameters;  ///< filled by the parameter-name dialogue
  /// The highest FORTRAN-block offer made: kOnRequest or kAlways once the
  /// generator has asked.
  BlockOffer fortran_block_level = BlockOffer::kWithoutAsking;
  /// The catalog variant chosen at the start: 0 none, k = 1..15 the lines
  /// tagged with the k-th letter of "ABCDEFGHIJKLMNO".
  int variant = 0;
  /// What the grids and output points fixed of each coordinate.
  CoordinateExtents coordinates;
};

}  // namespace vasko
