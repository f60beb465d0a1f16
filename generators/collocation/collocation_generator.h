#pragma once

#include "generators/collocation/collocation_geometry.h"

namespace vasko {

struct RunState;

/// Collocation over a (transformed) box or rectangle: writes the whole
/// "main.f" around one call of the collocation solver, every step in the
/// dialogue's order with the values of the geometry, and ends the run with
/// "main.f" complete.
void generate_collocation(RunState& state, const CollocationGeometry& geometry);

}  // namespace vasko
