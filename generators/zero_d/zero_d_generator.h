#pragma once

#include "run/run_state.h"

namespace vasko {

// Systems of equations without space variables: writes the whole "main.f"
// around one call of the collocation solver on a one-point grid.
void generate_zero_d(RunState& state);

}  // namespace vasko
