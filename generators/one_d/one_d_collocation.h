#pragma once

#include "run/run_state.h"

namespace vasko {

// One space variable by collocation: writes the whole "main.f" around one
// call of the one-dimensional collocation solver.
void generate_one_d_collocation(RunState& state);

}  // namespace vasko
