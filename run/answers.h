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

/// The answers that later prompts and the message display depend on.
struct Answers {
  UnknownNames unknowns;        ///< filled by the unknown-name dialogue
  GlobalParameters parameters;  ///< filled by the parameter-name dialogue
  /// Which FORTRAN-block offers are made: 3 all of them, 2 only those that
  /// are always made (0 until the generator asks).
  int fortran_block_level = 0;
  /// The catalog variant chosen at the start: 0 none, k = 1..15 the lines
  /// tagged with the k-th letter of "ABCDEFGHIJKLMNO".
  int variant = 0;
};

}  // namespace vasko
