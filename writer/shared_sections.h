#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "dialogue/prompts.h"
#include "run/run_state.h"
#include "writer/writers.h"

namespace vasko {

// Sections of the generated program that every generator writes the same
// way, parameterised by the generator's own values.

enum class ProblemKind { kSteadyState = 1, kTimeDependent = 2, kEigenvalue = 3 };

// Equation group: 0..3 for one, two, three, four or more equations; added to
// the numbers of the messages that depend on the number of equations.
int equation_group(int neqn);

// ---- Opening, loop, parameters --------------------------------------------------

// Title comment, message 7, the precision question, the implicit statement
// and the neqnmx (and for Galerkin generators ndelmx) PARAMETER lines into
// "main.f"; leaves the main-program scratch output current for the
// generator's declarations.
void write_opening(RunState& state, std::string_view title, bool with_ndelmx);

// The declarations all generators share, after their own dimension lines.
void write_allocatable_declarations(RunState& state);

// Message 8, NPROB and the "do" line; returns the problem-loop label.
int write_problem_loop(RunState& state);

// The generator's global-parameter message, the GUI marker where the
// generator writes one, the parameter-name dialogue; then message 10 and the
// FORTRAN-block level.
void ask_global_parameters(RunState& state, int message, bool gui_marker, const NameRules& rules);

// ---- Problem type ------------------------------------------------------------------

struct ProblemTypeStyle {
  int crank_nicolson_message = 65;
  bool gui_markers = true;
  // false: message 18 is only shown and LINEAR is never written.
  bool write_linear = true;
};

struct ProblemType {
  ProblemKind kind = ProblemKind::kSteadyState;
  bool linear = true;
  bool adaptive = false;
};

// Message 11, the problem kind, and the dialogue of that kind.
ProblemType ask_problem_type(RunState& state, const ProblemTypeStyle& style);

// ---- Equations -----------------------------------------------------------------------

// Message 25 and NEQN into "main.f", then the generator's message and the
// unknown names. Returns NEQN; the main-program scratch output is current.
int ask_number_of_equations(RunState& state, int names_message, const NameRules& rules);

// FDIFF: asked only for a nonlinear problem; written either way.
bool ask_finite_difference_jacobian(RunState& state, bool linear);

// The heading of the PDE subroutine pdes8z up to "if (i8z.eq.0) then".
struct PdeHeading {
  std::string_view heading;
  bool ndelmx = false;                     // Galerkin: ndelmx PARAMETER line
  std::vector<std::string_view> comments;  // what un8z holds
  std::vector<std::string_view> declarations;
  int derivatives = 1;  // bindings per unknown
};
void write_pde_heading(RunState& state, const PdeHeading& h, ProblemKind kind, int neqn);

// The coefficients of the collocation generators: "else", the generator's
// message, the FORTRAN block, then per equation C(i,j), F and RHO; ends
// with the "else" of the Jacobian branch.
void ask_collocation_coefficients(RunState& state, ProblemKind kind, int neqn, int message);

// The closing statements of pdes8z.
void end_pde_subroutine(RunState& state);

// A message number that depends on the problem kind.
struct KindMessages {
  int steady_state = 0;
  int time_dependent = 0;
  int eigenvalue = 0;
  int for_kind(ProblemKind kind) const;
};

// The initial-value function u8z up to its definitions: heading, default
// value, then (unless a linear steady-state problem needs none, in which
// case it returns false) the message of the kind, a FORTRAN block and U0 of
// every unknown.
bool ask_initial_value_function(RunState& state, std::string_view heading, const ProblemType& type, int neqn,
                                const KindMessages& messages, bool gui_markers);

// "return" and "end" of u8z, in the subprogram scratch output.
void end_initial_value_function(RunState& state);

// pmod8z of the collocation generators.
struct OutputModification {
  std::string_view heading;
  std::string_view dimension;
  int derivatives = 1;  // bindings per unknown
  int message = 0;      // already with +g
  std::string_view define_comment;
  bool with_x_derivative = false;  // UXPRINT too
};
void write_output_modification(RunState& state, const OutputModification& m, int neqn);

// The lines that give the unknowns (and their derivatives) their names
// inside a subprogram: "      U  = uu8z(1, 1)", "      Ux = uu8z(2, 1)", ...
// `derivatives` is 1 (U), 2 (U, Ux) or 3 (U, Ux, Uxx).
void write_unknown_bindings(RunState& state, int neqn, int derivatives);

// Name of the coefficient of the time derivative of unknown j in equation i.
std::string time_coefficient_name(int i, int j, int neqn);

// An integral kind asked by its count: NINT for integrals, NBINT for boundary
// integrals. The count is asked in the main program, the definitions go into
// the subprogram scratch output.
struct IntegralSet {
  int count_message = 28;  // explains the count
  bool gui_marker_before_count = false;
  std::string_view count_name;  // "NINT"
  int help_message = 0;         // explains the definitions (already with +g)
  std::string_view subject;     // "the integrals"
  std::string_view name;        // "INTEGRAL"
  int sign = 1;                 // test values k or -k
  bool gui_markers = false;     // before every definition
};
int ask_integral_set(RunState& state, const IntegralSet& set);

// The row of time-derivative coefficients C(i,1..neqn) of equation i.
void ask_time_coefficients(RunState& state, int i, int neqn, bool gui_marker);

// The RHO marker and row i of RHO (a scalar for one equation).
void ask_rho_row(RunState& state, int i, int neqn, bool gui_marker);

// Jacobian entries of `name` (F, G) for every equation and unknown, one per
// derivative suffix ("", "x", "xx"), numbered three per unknown.
void ask_jacobian_rows(RunState& state, std::string_view name, int neqn,
                       const std::vector<std::string_view>& suffixes, std::string_view target,
                       CoefficientMode mode);

// The initial value U0 of every unknown.
void ask_initial_values(RunState& state, ProblemKind kind, int neqn, bool gui_markers);

// "      Replace U for postprocessing?" and the element prompt ARRAY(k).
void ask_print_replacement(RunState& state, std::string_view shown_name, std::string_view array, int k);

// ---- Main program tail -----------------------------------------------------------------

// The IRWK8Z/IIWK8Z lines into "main.f", which stays current: most
// generators write a PARAMETER line of their own right after them.
void write_work_array_parameters(RunState& state);

// NSAVE: asked for time-dependent problems, 1 otherwise.
void write_nsave(RunState& state, ProblemKind kind);

// Workspace sizing, allocation, the generator's settings, the solver call and
// the deallocation.
void write_workspace_and_solver(RunState& state, std::string_view sizing_call,
                                const std::function<void()>& settings, std::string_view solver_call);

// The jumps to the end of the problem loop that go with the problem kind.
void write_convergence_jumps(RunState& state, ProblemKind kind, bool linear, int loop_label);

// Comment and call of the user-written postprocessor.
void write_postprocessor_call(RunState& state, std::string_view call);

// The plot range of an output option: the message, UMIN and UMAX with their
// defaults 0.0.
void ask_plot_range(RunState& state, int message);

// Message 59 and the TITLE of an output option, default blank.
void ask_plot_title(RunState& state);

// "      common/parm8z/ pi" with the global parameters.
void write_parameter_common(RunState& state);

// ---- Subprogram tail ---------------------------------------------------------------------

struct DummyRoutine {
  std::string_view heading;
  std::string_view body;  // empty for a subroutine
};
// Switches to the subprogram scratch output and writes the dummy routines.
void write_dummy_routines(RunState& state, const std::vector<DummyRoutine>& routines);

// One line of the postprocessor template: a comment or a dormant statement.
struct TemplateLine {
  CommentStyle style;
  std::string_view text;  // in double-precision form
};

struct PostprocessorTemplate {
  std::string_view heading;                       // "subroutine postpr(...)"
  std::vector<std::string_view> dimensions;       // dimension statements
  std::vector<std::string_view> layout_comments;  // how UOUT is laid out
  std::vector<TemplateLine> example_tail;         // after the nsave0/neqn writes
  std::string_view plot_writer;                   // "mtdp0d"
};
void write_postprocessor_template(RunState& state, const PostprocessorTemplate& t);

// Message 61 and the user's own block of subprograms.
void offer_user_block(RunState& state);

// Message 411, the end of the problem loop and of the main program, the main
// program's parameter-common line and the merge of everything into "main.f".
void finish_program(RunState& state, int loop_label);

}  // namespace vasko
