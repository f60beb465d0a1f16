#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "dialogue/prompts.h"
#include "run/run_state.h"
#include "sections/problem.h"

namespace vasko {

// The PDE subroutine pdes8z: its heading, the integrals, the coefficients and
// the Jacobian entries.

/// FDIFF: message 27 and the yes/no prompt for a nonlinear problem, false
/// without a question for a linear one; the FDIFF flag statement goes to the
/// current output either way, which stays current. Returns FDIFF.
bool ask_finite_difference_jacobian(RunState& state, bool linear);

/// The generator's own lines in the heading of pdes8z.
struct PdeHeading {
  std::string_view heading;                    ///< "subroutine pdes8z(...)"
  bool ndelmx = false;                         ///< Galerkin: the ndelmx PARAMETER line
  std::vector<std::string_view> comments;      ///< what un8z holds
  std::vector<std::string_view> declarations;  ///< common blocks and real declarations
  int derivatives = 1;                         ///< bindings per unknown
};

/// Switches to the subprogram scratch output (it stays current) and writes
/// the heading of pdes8z: two blank statements, the heading, the implicit
/// statement, the PARAMETER lines (NEQN too for an eigenvalue problem), the
/// generator's comments and declarations, "dimension rho(neqn,neqn)" for an
/// eigenvalue system, the parameter-common line, the unknowns' bindings, and
/// the opening "if (i8z.eq.0) then" with its default "yd8z = 0.0".
void write_pde_heading(RunState& state, const PdeHeading& h, ProblemKind kind, int neqn);

/// An integral kind asked by its count: NINT for integrals, NBINT for
/// boundary integrals.
struct IntegralSet {
  int count_message = 28;  ///< explains the count
  bool gui_marker_before_count = false;
  std::string_view count_name;  ///< "NINT"
  int help_message = 0;         ///< explains the definitions (already with +g)
  std::string_view subject;     ///< "the integrals"
  std::string_view name;        ///< "INTEGRAL"
  int sign = 1;                 ///< test values k or -k
  bool gui_markers = false;     ///< before every definition
};

/// The count (message and integer prompt, 0..20) in the main-program scratch
/// output; then, in the subprogram scratch output, which it leaves current,
/// either the inactive model of the first definition (count 0) or the help
/// message, a FORTRAN block and one coefficient prompt per integral.
/// Returns the count.
int ask_integral_set(RunState& state, const IntegralSet& set);

/// The coefficients of the collocation generators, into the current output
/// (pdes8z in the subprogram scratch output, which stays current): "else",
/// the generator's message, the FORTRAN block, then per equation C(i,j), F
/// and RHO; ends with the "else" of the Jacobian branch.
void ask_collocation_coefficients(RunState& state, ProblemKind kind, int neqn, int message);

/// Name of the coefficient of the time derivative of unknown j in equation i:
/// "C" for one equation, "C(i,j)" in one or two columns otherwise. Writes
/// nothing.
std::string time_coefficient_name(int i, int j, int neqn);

/// The GUI marker (when `gui_marker`) and the time-derivative coefficients
/// C(i,1..neqn) of equation i, default 0, into the current output.
void ask_time_coefficients(RunState& state, int i, int neqn, bool gui_marker);

/// The GUI marker (when `gui_marker`), the RHO marker comment and row i of
/// RHO (a scalar for one equation), into the current output.
void ask_rho_row(RunState& state, int i, int neqn, bool gui_marker);

/// Jacobian entries of `name` (F, G) for every equation and unknown, one per
/// derivative suffix ("", "x", "xx"), numbered three per unknown, into the
/// current output. `mode` kRequired asks them; any other mode writes the
/// inactive models without a question.
void ask_jacobian_rows(RunState& state, std::string_view name, int neqn,
                       const std::vector<std::string_view>& suffixes, std::string_view target,
                       CoefficientMode mode);

/// The closing "endif" lines, "return" and "end" of pdes8z, into the current
/// output.
void end_pde_subroutine(RunState& state);

}  // namespace vasko
