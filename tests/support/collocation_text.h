// The expected text of the collocation generators of two and three space
// variables: the lines of their subprograms and output options, the faces
// of gb8z and the answers of a whole dialogue, for either number of
// coordinates. Each form is written as the dialogue of that dimension must
// produce it.
#pragma once

#include <string>
#include <vector>

#include "tests/support/expected_text.h"
#include "tests/support/session.h"

namespace vasko::testing {

/// The parameter-common line of a run without global parameters.
inline const std::string kNoParameters = "      common/parm8z/ pi";

/// `answer` `count` times as expression answers.
Session repeated(const std::string& answer, int count);

/// The answers to NPcVALS and PcCROSS(1..NPcVALS) of a cross-section.
Session cross_section_values(const std::vector<std::string>& values);

/// How a face of gb8z is treated.
enum class Face { kAsked, kPeriodic, kDegenerate };

/// One face of gb8z: its guard, its message, the conditions G and, for a
/// nonlinear problem, their Jacobian entries.
Lines face_block(int f, Face kind, const Lines& conditions, const Lines& jacobian = {});

/// The lines of one collocation program for `coordinates` space variables
/// in the run's precision, with the run's parameter-common line.
class CollocationText {
 public:
  CollocationText(int coordinates, bool double_precision, std::string common = kNoParameters);

  int coordinates() const { return n_; }
  bool double_precision() const { return dbl_; }
  const std::string& prefix() const { return prefix_; }
  const std::string& common() const { return common_; }
  std::string implicit() const { return implicit_statement(dbl_); }

  /// The catalog messages in which the dialogues of two and three space
  /// variables differ; "+g" families without the equation group.
  struct Messages {
    int global_parameters, transformation, grids, unknown_names;
    int integrals, boundary_integrals;                          // +g
    int eigenvalue, steady_state, time_dependent;               // the coefficients, +g
    int eigenvalue_start, steady_state_start, initial_values;   // u8z
    int periodicity, boundary_conditions, output_modification;  // +g for the last two
    int output_grid, user_points, output_limits;
    int menu, output_variable;  // +g for the last
    int function_name, work;
  };
  const Messages& messages() const;
  /// The title comment of main.f.
  std::string title() const;
  /// The answer to the space-dimension question and, for two, the method.
  Session opening() const;

  // The main program.
  /// Its declarations and settings, up to the NPROB message.
  Lines declarations() const;
  /// The dtdpwx calls of every grid, with last argument `stage` (0 before
  /// the user's grid lines, 1 after them, where two dimensions first set
  /// the third grid).
  Lines grid_calls(int stage) const;
  /// What goes into main.f after NEQN: the work-array parameters.
  Lines work_array_lines() const;
  /// The default limits of the output grid, up to the DEFINE comment.
  Lines output_grid_defaults() const;
  Lines output_grid_call() const;
  /// From the workspace query to the deallocation.
  Lines workspace_and_solver() const;
  Lines restart_hints() const;
  /// The comment and the call of postpr.
  Lines postprocessor_call() const;
  /// The table call of the tabular output.
  Lines table_call() const;

  // Subprograms.
  /// tran8z up to the copy of its message, and its end after the ITRANS
  /// definitions.
  Lines transformation_heading() const;
  Lines transformation_end() const;

  /// The Jacobian rows of `name` by the derivatives of an unknown that
  /// pdes8z asks (U, Ux, ..., in the order of s, j8z = 10(k-1)+s), and
  /// those of gb8z.
  std::vector<JacobianRow> pde_rows(const std::string& name) const;
  std::vector<JacobianRow> boundary_rows(const std::string& name) const;

  /// The local names that pdes8z and pmod8z give to the rows of uu8z for
  /// unknown u (number k), or, with `boundary`, those of gb8z.
  Lines bindings(const std::string& u, int k, bool boundary = false) const;
  /// The library call that names the derivatives by x, y (, z) of u; its
  /// argument list ends with `volume`.
  Lines derivative_call(const std::string& u, const std::string& volume) const;
  std::string normal_derivative(const std::string& u) const;
  std::string point_call() const;
  /// dtdpcb with the normal (pdes8z, gb8z): one or two lines.
  Lines normal_call() const;
  /// dtdpcb with the coordinates only (u8z, axis8z).
  std::string coordinate_call() const;

  /// pdes8z from its heading to the default "yd8z = 0.0";
  /// `eigenvalue_equations` is NEQN of an eigenvalue problem, else 0.
  Lines pde_heading(int eigenvalue_equations, const Lines& unknowns) const;
  /// NINT = 0 and NBINT = 0: the copied messages, the commented-out first
  /// definitions and the scalings of the integrals.
  Lines default_integrals(int group) const;
  /// u8z up to its default.
  Lines initial_value_heading(bool eigenvalue) const;
  /// gb8z from its heading to the message before the faces.
  Lines boundary_heading(const Lines& unknowns, int group) const;
  /// pmod8z from its heading to the comment before the replacements.
  Lines output_modification_heading(const Lines& unknowns, int group) const;
  /// axis8z as the output menu leaves it when it adds nothing.
  Lines axis_function() const;

  /// The dummy routines and postpr with its dormant example, merged.
  Lines closing_subprograms() const;

  // Output options.
  /// The IVAR message, IVAR and its split.
  Lines output_variable(int ivar, int group = 0) const;
  /// The variable's own range for the message of a UMIN/UMAX prompt pair.
  Lines plot_range(int message) const;
  Lines saved_set_loop(int label) const;

 private:
  int n_;
  bool dbl_;
  std::string prefix_;
  std::string common_;
};

/// A replayed answer as the console shows it after its prompt.
std::string replayed_integer(const std::string& answer);
std::string replayed_expression(const std::string& answer);
/// The view of a surface plot asked and answered from a replay: VLAT
/// before VLON, then the message that follows.
Lines replayed_view(const std::string& vlat, const std::string& vlon, int next_message);
/// IVAR and the variable of 1D cross-section plots asked and answered from
/// a replay: the IVAR message and prompt, the choice's message and prompt
/// in 1..`highest` and the message of choice `v`.
Lines replayed_one_d_choice(int ivar_message, const std::string& ivar_range, int ivar, int choice_message,
                            int highest, int v);

/// Which saved solutions an output option of a time-dependent problem covers.
Lines saved_set();
Lines view();
Lines blank_title();
std::string continue_line(int label);
/// The answers that keep the default saved set of a time-dependent problem.
Session blank_saved_set();

/// The answers of one collocation dialogue, grouped by the steps that ask
/// them, in the order the generator asks them. The defaults make a linear
/// steady-state problem in one unknown U on grids of two lines from 0 to 1
/// in each coordinate, in single precision, without output.
struct CollocationDialogue {
  explicit CollocationDialogue(int coordinates);

  Session opening;
  Session precision = Session().yes_no("n");
  Session nprob = Session().expression("");
  Session parameters = Session().parameter_name("");
  Session block_offers = Session().yes_no("n");
  Session transformation = Session().integer("0");
  Session grids;
  Session solver = Session().integer("1");
  Session problem = Session().integer("1").yes_no("y");  // steady-state, linear
  Session equations = Session().integer("1").unknown_name("U");
  Session fdiff;
  Session integrals = Session().integer("0").integer("0");
  Session coefficients;
  Session jacobian;
  Session initial_values;
  Session periodicity = Session().integer("0");
  Session boundary;
  Session output_modification;
  Session output_grid;
  Session nsave;
  Session menu = Session().integer("0");
  Session user_block = Session().yes_no("n");
  Session functions = Session().yes_no("n");

  Session session() const;
};

}  // namespace vasko::testing
