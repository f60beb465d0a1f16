#pragma once

#include <functional>
#include <string_view>

#include "dialogue/prompts.h"
#include "run/run_state.h"

namespace vasko {

// The first sections of every generated program: the opening lines, the
// problem loop, the global parameters and the number of equations.

/// The opening, with "main.f" current: the title comment, message 7, the
/// precision question (which sets state.double_precision), the implicit
/// statement and the neqnmx PARAMETER line (and ndelmx for the Galerkin
/// generators); then the generator's declarations, written by
/// `declarations` into the main-program scratch output, which stays current.
void write_opening(RunState& state, std::string_view title, bool with_ndelmx,
                   const std::function<void()>& declarations);

/// The declarations every main program has after its own dimension lines:
/// the allocatable work arrays and "character*40 title". Writes to the
/// current output and leaves it current.
void write_allocatable_declarations(RunState& state);

/// Message 8, "NPROB = 1" and the NPROB prompt, then the "do" line of the
/// problem loop, all to the current output, which stays current. Returns the
/// problem-loop label, the first label the run takes.
int write_problem_loop(RunState& state);

/// The generator's global-parameter message, the GUI marker where the
/// generator writes one, and the parameter-name dialogue (definitions in the
/// main-program scratch output, which it leaves current); then message 10
/// and the yes/no answer that sets the FORTRAN-block level to 3 or 2.
void ask_global_parameters(RunState& state, int message, bool gui_marker, const NameRules& rules);

/// Message 25 and the NEQN PARAMETER line in "main.f"; then, with the
/// main-program scratch output current (it stays so), the generator's
/// message and the names of the unknowns. Returns NEQN.
int ask_number_of_equations(RunState& state, int names_message, const NameRules& rules);

}  // namespace vasko
