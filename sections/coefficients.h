#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "dialogue/prompts.h"
#include "sections/problem.h"
#include "sections/unknown_bindings.h"

namespace vasko {

struct RunState;

// The PDE subroutine pdes8z: its heading, the integrals, the coefficients and
// the Jacobian entries.

/// FDIFF: message 27 and the yes/no prompt for a nonlinear problem, false
/// without a question for a linear one; with `forced` (a transformed
/// collocation region) a nonlinear problem gets true without a question. The
/// FDIFF flag statement goes to the current output either way, which stays
/// current. Returns FDIFF.
bool ask_finite_difference_jacobian(RunState& state, bool linear, bool forced = false);

/// The generator's own lines in the heading of pdes8z.
struct PdeHeading {
  std::string_view heading;                      ///< "subroutine pdes8z(...)"
  bool ndelmx = false;                           ///< Galerkin: the ndelmx PARAMETER line
  std::vector<std::string_view> comments;        ///< what un8z holds
  std::vector<std::string_view> declarations;    ///< common blocks and real declarations
  std::span<const BindingForm> bindings;         ///< the names of the rows of uu8z
  std::vector<std::string_view> after_common{};  ///< statements right after the parameter-common line
  std::function<void()> after_bindings{};        ///< writes the generator's lines after the bindings
};

/// The heading of pdes8z, into the subprogram scratch output: two blank statements, the heading, the implicit
/// statement, the PARAMETER lines (NEQN too for an eigenvalue problem), the
/// generator's comments and declarations, "dimension rho(neqn,neqn)" for an
/// eigenvalue system, the parameter-common line and the generator's
/// statements after it, the unknowns' bindings and the generator's lines
/// after them, and the opening "if (i8z.eq.0) then" with its default
/// "yd8z = 0.0".
void write_pde_heading(RunState& state, const GeneratorState& p, const PdeHeading& h);

/// The generator's own values in the integrals of pdes8z.
struct Integrals {
  int help_message = 0;      ///< explains the integrals, already with +g
  bool gui_markers = false;  ///< a GUI marker before the count and before every definition
};

/// The integrals, entered with the subprogram scratch output current:
/// message 28 and NINT (0..20) into the main-program scratch output; then,
/// into the subprogram scratch output, either the help message (copied
/// only) and the inactive model of INTEGRAL1, or the help message, a
/// FORTRAN block and one required definition per integral (test value k).
/// Returns NINT.
int ask_integrals(RunState& state, const Integrals& integrals);

/// The boundary integrals the same way, explained by `help_message`:
/// message 74 and NBINT, then "BND. INTEGRAL" definitions with test values
/// -k, never with GUI markers. Returns NBINT.
int ask_boundary_integrals(RunState& state, int help_message);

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

/// How a guard's test value follows from an equation or unknown number n:
/// factor * n + offset ({1, 0} is n itself, {3, -2} is 3n-2).
struct TestValue {
  int factor = 1;
  int offset = 0;
  int of(int n) const { return factor * n + offset; }
};

/// One row of a Jacobian term table: an entry asked for every equation i and
/// every unknown j. The 1D collocation F rows are
///   {.name = "F", .suffix = "",   .i_value = {1, 0}, .j_value = {3, -2}}
///   {.name = "F", .suffix = "x",  .i_value = {1, 0}, .j_value = {3, -1}}
///   {.name = "F", .suffix = "xx", .i_value = {1, 0}, .j_value = {3, 0}}
/// and a Galerkin row such as A with respect to Ux is
///   {.name = "A", .suffix = "x", .i_value = {2, 0}, .j_value = {2, 0}}.
struct JacobianTerm {
  std::string_view name;    ///< the quantity differentiated: "F", "A", "G", "GB"
  std::string_view suffix;  ///< after the name of unknown j: "", "x", "xx", "y", ...
  TestValue i_value;        ///< i8z of the guard, from the equation number i
  TestValue j_value;        ///< j8z of the guard, from the unknown number j
};

/// The Jacobian entries of a term table, into the current output: for every
/// equation i (outer) and unknown j, one entry per row in table order, shown
/// as name, index i (when NEQN >= 2), "." and the unknown's name with the
/// row's suffix. `mode` kRequired asks them (a blank answer keeps the
/// default); any other mode writes the inactive models without a question.
void ask_jacobian_rows(RunState& state, std::span<const JacobianTerm> terms, int neqn,
                       std::string_view target, CoefficientMode mode);

/// The Jacobian branch and the end of pdes8z, into the current output: the
/// entries of `terms` (target "yd8z", asked) when the problem asks for a
/// Jacobian, then the closing "endif" lines, "return" and "end".
void end_pde_subroutine(RunState& state, const GeneratorState& p, std::span<const JacobianTerm> terms);

/// The coefficient that the collocation generators (and the zero-dimensional
/// one) define for every equation.
inline constexpr std::string_view kCollocationCoefficientNames[] = {"F"};

/// The generator's own values in the coefficients of pdes8z.
struct PdeCoefficients {
  KindMessages messages{};  ///< explain the coefficients; the equation group is added
  /// The coefficients of every equation i, in the order asked: "F" for the
  /// collocation generators, "F", "A" (and "B") for the Galerkin ones. With n
  /// names the d-th (from 0) is tested against n*i - (n-1-d): i for F alone,
  /// 2i-1 and 2i for F and A, 3i-2, 3i-1 and 3i for F, A and B.
  std::span<const std::string_view> names = kCollocationCoefficientNames;
  CoefficientMode mode = CoefficientMode::kRequired;  ///< kDefaultZero in the Galerkin generators
  bool gui_markers = true;                         ///< a GUI marker before C(i,*), each coefficient and RHO
  std::string_view eigenvalue_routine = "dtdpsx";  ///< takes RHO in an eigenvalue problem
  int solution_rows = 3;                           ///< rows of uu8z, passed with RHO
  std::span<const JacobianTerm> jacobian{};        ///< the rows of the Jacobian
};

/// The rest of pdes8z after its integrals (and point sources), into the
/// subprogram scratch output:
/// "else", the message of the kind plus g, the FORTRAN block, then per
/// equation C(i,j) (time-dependent problems), the coefficients and RHO
/// (eigenvalue problems); for an eigenvalue problem the call of the
/// eigenvalue routine with RHO; "else" and the Jacobian branch; the end of
/// pdes8z.
void ask_pde_coefficients(RunState& state, const GeneratorState& p, const PdeCoefficients& c);

}  // namespace vasko
