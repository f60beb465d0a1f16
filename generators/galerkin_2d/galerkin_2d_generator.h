#pragma once

namespace vasko {

struct RunState;

/// The dialogue and program of a PDE system in two space variables solved
/// by the Galerkin method on triangles: from the program head to the merge
/// of "main.f", which it leaves complete.
void generate_two_d_galerkin(RunState& state);

}  // namespace vasko
