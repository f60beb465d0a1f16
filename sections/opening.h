#pragma once

#include <string_view>

#include "dialogue/prompts.h"

namespace vasko {

struct RunState;
class ProgramText;

// The first sections of every generated program: the opening lines, the
// problem loop, the global parameters and the number of equations.

/// The generator's own lines of the opening.
struct Opening {
  std::string_view title;    ///< "*** 0D PROBLEM SOLVED ***"
  bool ndelmx_line = false;  ///< the Galerkin generators' "parameter (ndelmx=  20)"
};

/// The opening, into "main.f": the title comment, message 7, the precision
/// question (which sets the program's precision), the implicit statement
/// and the neqnmx PARAMETER line (and the ndelmx line). The generator's
/// declarations follow in the main-program scratch output.
void write_opening(RunState& state, const Opening& opening);

/// The declarations every main program has after its own dimension lines:
/// the allocatable work arrays and "character*40 title". Writes to the
/// current output and leaves it current.
void write_allocatable_declarations(ProgramText& program);

/// Message 8, "NPROB = 1" and the NPROB prompt, then the "do" line of the
/// problem loop, into the main-program scratch output. Returns the
/// problem-loop label, the first label the run takes.
int write_problem_loop(RunState& state);

/// Where a generator's global-parameter dialogue differs.
struct GlobalParameterStyle {
  int message = 0;          ///< explains the global parameters
  bool gui_marker = false;  ///< a GUI marker before the parameter names
};

/// The generator's global-parameter message, the GUI marker where the
/// generator writes one, and the parameter-name dialogue with the
/// generator's rules, into the main-program scratch output; then message 10
/// and the yes/no answer that chooses which FORTRAN-block offers are made.
void ask_global_parameters(RunState& state, const GlobalParameterStyle& style, const NameRules& rules);

/// Entered with the main-program scratch output current: message 25 and the
/// NEQN PARAMETER line into "main.f"; then the generator's message and the
/// names of the unknowns. Returns NEQN.
int ask_number_of_equations(RunState& state, int names_message, const NameRules& rules);

}  // namespace vasko
