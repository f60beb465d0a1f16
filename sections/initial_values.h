#pragma once

#include <string_view>
#include <vector>

#include "sections/problem.h"

namespace vasko {

struct RunState;
class ProgramText;

// The initial-value function u8z.

/// The generator's own values in u8z and the restart choices after it.
struct InitialValueFunction {
  std::string_view heading;                    ///< "function u8z(i8z,x,t0)"
  std::vector<std::string_view> statements{};  ///< after the parameter-common line
  KindMessages messages;                       ///< explain the initial values of each kind
  bool gui_markers = false;                    ///< before every initial value but an eigenvalue problem's
  bool least_squares_fit = false;              ///< the LSQFIT choice of the collocation generators
  int gridid_message = 97;  ///< about the grid at a restart (307 in two and three dimensions)
};

/// The function u8z up to its definitions, into the subprogram scratch
/// output: two blank statements, the heading, the implicit statement, the
/// parameter-common line, the generator's statements (the point's
/// coordinates, for instance) and the default value; then, unless a linear
/// steady-state problem needs none (it returns false), the message of the
/// kind, a FORTRAN block and U0 of every unknown. The restart choices follow
/// in the main program; end_initial_value_function closes u8z afterwards.
/// The LSQFIT and restart values of `f` are not used here.
bool ask_initial_value_function(RunState& state, const GeneratorState& p, const InitialValueFunction& f);

/// The initial value U0 of every unknown (default kept for an eigenvalue
/// problem, default 0 otherwise), into the current output.
void ask_initial_values(RunState& state, ProblemKind kind, int neqn, bool gui_markers);

/// "return" and "end" of u8z, into the subprogram scratch output.
void end_initial_value_function(ProgramText& program);

// The restart choices, written into the main program (the main-program
// scratch output, which stays current) once the initial values are known.

/// LSQFIT: message 158 and the yes/no flag for a time-dependent problem,
/// "lsqfit = .false." otherwise.
void ask_least_squares_fit(RunState& state, ProblemKind kind);

/// Message 48 and the restart question; on a restart the generator's
/// message about the grid (97, or 307 in the collocation generators of two
/// and three dimensions) and the GRIDID flag, otherwise the default GRIDID
/// with the comment on when to change it.
void ask_restart_choice(RunState& state, int gridid_message);

/// No restart and the same grid, without a question: for a linear
/// steady-state problem, which needs no initial values.
void write_without_restart(ProgramText& program);

/// u8z with its initial values (ask_initial_value_function) into the
/// subprogram scratch output; then into the main-program scratch output the
/// LSQFIT choice where the generator has it and the restart choices, which a
/// linear steady-state problem does without; then the end of u8z.
void write_initial_value_function(RunState& state, const GeneratorState& p, const InitialValueFunction& f);

}  // namespace vasko
