#pragma once

#include "run/run_state.h"

namespace vasko {

/// The lines that give the unknowns (and their derivatives) their names inside
/// a subprogram: "      U  = uu8z(1, 1)", "      Ux = uu8z(2, 1)", ...
/// `derivatives` is 1 (U), 2 (U, Ux) or 3 (U, Ux, Uxx). Written to the
/// current output, which stays current.
void write_unknown_bindings(RunState& state, int neqn, int derivatives);

}  // namespace vasko
