#pragma once

#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "sections/unknown_bindings.h"

namespace vasko {

struct RunState;

/// One quantity that pmod8z lets the user replace for every unknown k,
/// replaced by the element k of `array` and shown as the unknown's name
/// followed by `suffix` ("" for the unknown itself, "x" for its
/// x-derivative), or as `coefficient` followed by k when there are two or
/// more equations ("A", "A1", ...).
struct PrintReplacement {
  std::string_view suffix = {};
  std::string_view array;             ///< "UPRINT", "UXPRINT", "APRINT", ...
  std::string_view coefficient = {};  ///< shown instead of the unknown's name: "A", "B"
};

/// The unknown alone, and the unknown and its x-derivative.
inline constexpr PrintReplacement kUnknownReplacement[] = {{"", "UPRINT"}};
inline constexpr PrintReplacement kOneDReplacements[] = {{"", "UPRINT"}, {"x", "UXPRINT"}};

/// A coefficient value that pmod8z names for every unknown k after the
/// unknown's bindings: the letter, k and "= upr8z(ROW,k)" ("a1 = upr8z(2, 1)").
struct CoefficientBinding {
  std::string_view letter;  ///< "a", "b"
  int row;                  ///< the row of upr8z
};

/// The generator's own lines of pmod8z, the routine that replaces the
/// unknowns for postprocessing.
struct OutputModification {
  std::string_view heading;
  std::vector<std::string_view> declarations{};  ///< before the common block of the integrals
  std::vector<std::string_view> after_common{};  ///< statements right after the parameter-common line
  std::span<const BindingForm> bindings;         ///< the names of the rows of uu8z
  std::span<const CoefficientBinding> coefficients = {};  ///< after each unknown's bindings
  std::function<void()> after_bindings{};                 ///< writes the generator's lines after all bindings
  int message = 0;                                        ///< already with +g
  std::string_view define_comment;
  std::span<const PrintReplacement> replacements;  ///< asked for every unknown, in this order
};

/// pmod8z, into the subprogram scratch output: heading, declarations, the common block of the integrals, the
/// parameter-common line and the generator's statements, the bindings of
/// every unknown with its coefficient lines and the lines after them,
/// message, FORTRAN block and the replacements of every unknown.
void write_output_modification(RunState& state, const OutputModification& m, int neqn);

}  // namespace vasko
