#pragma once

#include <string_view>

#include "run/run_state.h"
#include "sections/problem.h"

namespace vasko {

// The initial-value function u8z.

/// The function u8z up to its definitions, into the current output (the
/// subprogram scratch output, which stays current): two blank statements,
/// the heading, the implicit statement, the parameter-common line and the
/// default value; then, unless a linear steady-state problem needs none (it
/// returns false), the message of the kind, a FORTRAN block and U0 of every
/// unknown.
bool ask_initial_value_function(RunState& state, std::string_view heading, const ProblemType& type, int neqn,
                                const KindMessages& messages, bool gui_markers);

/// The initial value U0 of every unknown (default kept for an eigenvalue
/// problem, default 0 otherwise), into the current output.
void ask_initial_values(RunState& state, ProblemKind kind, int neqn, bool gui_markers);

/// Switches to the subprogram scratch output (it stays current) and writes
/// "return" and "end" of u8z.
void end_initial_value_function(RunState& state);

}  // namespace vasko
