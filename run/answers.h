#pragma once

#include <array>
#include <string>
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
};

}  // namespace vasko
