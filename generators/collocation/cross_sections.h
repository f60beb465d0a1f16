#pragma once

#include "run/run_state.h"

namespace vasko {

// The cross-sections of the output menus of the two- and three-dimensional
// collocation generators: the values at which coordinate c (1 for P1, 2 for
// P2, 3 for P3) is held constant, the loop over them and the grid index of
// the current one. All write to the current output (the main-program
// scratch output), which stays current.

/// NPcVALS in 1..100 and the required values PcCROSS(1..NPcVALS).
void ask_cross_section_values(RunState& state, int c);

/// The "do" line of the loop over the values of coordinate c, for example
/// "      do 78757 jyv8z=1,np2vals".
void write_cross_section_loop(RunState& state, int c, int label);

/// The grid index of the current value of coordinate c, for example
/// "call dtdpzx(p2cross(jyv8z),p2a,p2b,np2,jy8z)".
void write_slice_call(RunState& state, int c);

}  // namespace vasko
