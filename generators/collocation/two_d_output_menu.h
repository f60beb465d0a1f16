#pragma once

#include "generators/collocation/collocation_geometry.h"

namespace vasko {

struct RunState;

/// The output menu of the two-dimensional generator, on the main-program
/// scratch output: tables, surface, contour and vector plots over the
/// output grid and plots along lines, until the answer 0.
void ask_two_d_output_menu(RunState& state, CollocationProblem& p);

}  // namespace vasko
