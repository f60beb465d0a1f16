#pragma once

#include "generators/collocation/collocation_geometry.h"

namespace vasko {

struct RunState;

// The output menu of the three-dimensional generator, on the main-program
// scratch output: tables, contour surfaces and plots on cross-sections,
// until the answer 0. Guarded axis definitions go into the open axis8z.
void ask_three_d_output_menu(RunState& state, CollocationProblem& p);

}  // namespace vasko
