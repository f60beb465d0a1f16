#pragma once

#include <span>
#include <string_view>

#include "run/run_state.h"
#include "sections/unknown_bindings.h"

namespace vasko {

/// The generator's own lines of pmod8z, the routine that replaces the
/// unknowns for postprocessing.
struct OutputModification {
  std::string_view heading;
  std::string_view dimension;
  std::span<const BindingForm> bindings;  ///< the names of the rows of uu8z
  int message = 0;                        ///< already with +g
  std::string_view define_comment;
  bool with_x_derivative = false;  ///< UXPRINT too
};

/// Switches to the subprogram scratch output (it stays current) and writes
/// pmod8z: heading, declarations, bindings, message, FORTRAN block and the
/// UPRINT (and UXPRINT) element of every unknown.
void write_output_modification(RunState& state, const OutputModification& m, int neqn);

/// "      Replace U for postprocessing?" on the console and the element prompt
/// ARRAY(k), default allowed, into the current output.
void ask_print_replacement(RunState& state, std::string_view shown_name, std::string_view array, int k);

}  // namespace vasko
