#pragma once

#include <string>
#include <string_view>

#include "run/run_state.h"

namespace vasko {

// Pieces of the output menus of the two- and three-dimensional collocation
// generators. Coordinates are numbered 1 (P1), 2 (P2), 3 (P3).

// The statements that split an output variable numbered over `components`
// quantities per unknown: "ivara8z = mod(ivar-1,4)+1", "ivarb8z = (ivar-1)/4+1".
void split_output_variable(RunState& state, std::string_view name, int components);

// The message, the integer prompt IVAR in 1..components*NEQN and, with
// `split`, its split statements.
void ask_output_variable(RunState& state, int message, int components, int neqn, bool split);

// NPcVALS in 1..100 and the required values PcCROSS(1..NPcVALS).
void ask_cross_section_values(RunState& state, int c);

// "      do L ixv8z=1,np1vals" over the cross-section values of coordinate c.
void write_cross_section_loop(RunState& state, int c, int label);

// The grid index of the current cross-section value of coordinate c:
// "call dtdpzx(p1cross(ixv8z),p1a,p1b,np1,ix8z)".
void write_slice_call(RunState& state, int c);

}  // namespace vasko
