#pragma once

namespace vasko {

struct RunState;

/// Systems of equations without space variables: entered with "main.f"
/// current after the opening dialogue, writes the whole "main.f" around one
/// call of the collocation solver on a one-point grid and leaves it complete.
void generate_zero_d(RunState& state);

}  // namespace vasko
