#pragma once

namespace vasko {

struct RunState;

/// Two space variables by collocation: writes the whole "main.f" around one
/// call of the collocation solver, whose third coordinate the program fills
/// with dummies. Ends the run.
void generate_two_d_collocation(RunState& state);

}  // namespace vasko
