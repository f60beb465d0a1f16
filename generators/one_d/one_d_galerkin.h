#pragma once

namespace vasko {

struct RunState;

/// One space variable by the Galerkin method: entered with "main.f" current
/// after the opening dialogue, writes the whole "main.f" around one call of
/// the one-dimensional Galerkin solver and leaves it complete.
void generate_one_d_galerkin(RunState& state);

}  // namespace vasko
