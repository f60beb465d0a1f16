#pragma once

#include "sections/problem.h"

namespace vasko {

struct RunState;

/// Where a generator's problem-type dialogue differs from the common one.
struct ProblemTypeStyle {
  int crank_nicolson_message = 65;
  bool gui_markers = true;
  bool write_linear = true;  ///< false: message 18 is only shown and LINEAR is never written
};

/// Message 11, the problem kind, and the dialogue of that kind: the itype,
/// t0, dt, crankn, noupdt, LINEAR, NSTEPS, TF, ADAPT, TOLER and eigenvalue
/// statements and questions. Writes to the current output (the main-program
/// scratch output), which stays current.
ProblemType ask_problem_type(RunState& state, const ProblemTypeStyle& style);

}  // namespace vasko
