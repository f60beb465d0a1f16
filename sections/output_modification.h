#pragma once

#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "run/run_state.h"
#include "sections/unknown_bindings.h"

namespace vasko {

/// One quantity that pmod8z lets the user replace for every unknown: the
/// unknown's name followed by `suffix` ("" for the unknown itself, "x" for
/// its x-derivative), replaced by the element k of `array`.
struct PrintReplacement {
  std::string_view suffix;
  std::string_view array;  ///< "UPRINT", "UXPRINT", ...
};

/// The unknown alone, and the unknown and its x-derivative.
inline constexpr PrintReplacement kUnknownReplacement[] = {{"", "UPRINT"}};
inline constexpr PrintReplacement kOneDReplacements[] = {{"", "UPRINT"}, {"x", "UXPRINT"}};

/// The generator's own lines of pmod8z, the routine that replaces the
/// unknowns for postprocessing.
struct OutputModification {
  std::string_view heading;
  std::string_view dimension;
  std::vector<std::string_view> after_common{};  ///< statements right after the parameter-common line
  std::span<const BindingForm> bindings;         ///< the names of the rows of uu8z
  std::function<void()> after_bindings{};        ///< writes the generator's lines after the bindings
  int message = 0;                               ///< already with +g
  std::string_view define_comment;
  std::span<const PrintReplacement> replacements;  ///< asked for every unknown, in this order
};

/// Switches to the subprogram scratch output (it stays current) and writes
/// pmod8z: heading, declarations, the generator's statements, bindings and
/// lines after them, message, FORTRAN block and the replacement elements of
/// every unknown.
void write_output_modification(RunState& state, const OutputModification& m, int neqn);

/// "      Replace U for postprocessing?" on the console and the element prompt
/// ARRAY(k), default allowed, into the current output.
void ask_print_replacement(RunState& state, std::string_view shown_name, std::string_view array, int k);

}  // namespace vasko
