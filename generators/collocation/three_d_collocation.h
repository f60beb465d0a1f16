#pragma once

namespace vasko {

struct RunState;

/// Three space variables by collocation: writes the whole "main.f" around
/// one call of the three-dimensional collocation solver. Ends the run.
void generate_three_d_collocation(RunState& state);

}  // namespace vasko
