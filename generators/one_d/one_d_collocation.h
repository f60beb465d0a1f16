#pragma once

namespace vasko {

struct RunState;

/// One space variable by collocation: entered with "main.f" current after
/// the opening dialogue, writes the whole "main.f" around one call of the
/// one-dimensional collocation solver and leaves it complete.
void generate_one_d_collocation(RunState& state);

}  // namespace vasko
