// The vocabulary of the end-to-end tests for the texts the driver must
// produce: lines of main.f (merged lines, comments, framed messages,
// definitions), console lines of the prompts, and the comparisons that name
// the first line that differs. Every expected text is written with these
// pieces, by hand, from what the dialogue must do.
#pragma once

#include <gtest/gtest.h>

#include <concepts>
#include <cstddef>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/driver_formats.h"
#include "tests/support/driver_sandbox.h"

namespace vasko::testing {

/// Expected or actual lines, without their newlines.
using Lines = std::vector<std::string>;

/// The line lists joined in order.
Lines concat(std::initializer_list<Lines> parts);

/// An integer right-justified in `width` columns (FORTRAN's In).
std::string right_justified(long long value, std::size_t width);

// ---- Lines of main.f --------------------------------------------------------

/// A line as it stands in main.f after the merge of a scratch output: padded
/// to 79 columns. Lines written straight into main.f keep their own length.
std::string merged_line(const std::string& line);
Lines merged(const Lines& lines);

/// A "C" comment: "C", five blanks and the text padded to 72 columns.
std::string comment(const std::string& text);

/// The three banner comments every main.f starts with.
inline const Lines kBanner = {
    comment("**************************"),
    comment("* VASKO 9.6 MAIN PROGRAM *"),
    comment("**************************"),
};

/// The "C" and 78 "#" above and below a framed message.
inline const std::string kRuler = "C" + std::string(78, '#');

/// A one-line catalog message copied into the program, between rulers.
Lines framed(const std::string& text);
/// Message `number` of numbered_catalog(), whose text is "MSG <number>".
Lines framed(int number);
/// A message of several lines copied into the program.
Lines framed_lines(const Lines& texts);

/// The comment a GUI marker writes while a front end feeds the answers.
inline const std::string kGuiMarker =
    "C" + std::string(40, '-') + "-> INPUT FROM GUI <-" + std::string(18, '-');

/// What an expression prompt writes for an answer: "      HEAD", then
/// "     & " and the answer in its 65 columns.
Lines assignment(const std::string& head, const std::string& expression);
/// The same for an element prompt (label in 21 columns, "XGRID(2) =").
Lines element(const std::string& label, const std::string& expression);
/// The same for a matrix-element prompt (label in 32 columns, "RHO(1,2) =").
Lines matrix_element(const std::string& label, const std::string& expression);

/// The marker comment before a definition: the quantity from column 52.
std::string marker(const std::string& quantity);
/// The same marker as a comment line of main.f: the quantity from column 52,
/// padded as comment() pads.
std::string marker_comment(const std::string& quantity);
/// The second line of a definition whose default stays in force.
inline const std::string kDefaultSelected = "C    & [DEFAULT SELECTED, DEFINITION COMMENTED OUT]";
/// A definition left at its default: the guard commented out.
Lines defaulted(const std::string& guard);
/// The marker, then the guarded assignment of `expression`; an empty
/// expression keeps the default, so the guard is written commented out.
Lines definition(const std::string& quantity, const std::string& guard, const std::string& expression);
/// A coefficient definition guarded by "if (VARIABLE.eq.TEST) TARGET =",
/// the test value in 5 columns ("if (kint8z.eq.    1) yd8z =").
Lines coefficient(const std::string& quantity, const std::string& variable, long long test,
                  const std::string& target, const std::string& expression);
/// A Jacobian entry guarded by "if (i8z.eq.I.and.j8z.eq.J) TARGET =".
Lines jacobian_entry(const std::string& quantity, int i, int j, const std::string& target,
                     const std::string& expression);

/// A variable that Jacobian entries are taken with respect to, and the
/// column its guard tests ("U" 1, "Ux" 2, ..., "V" 4 in one dimension).
struct JacobianColumn {
  std::string variable;
  int j;
};
/// The Jacobian entries of NAME1..NAMEn (NAME alone for one equation) with
/// respect to every column, equation by equation, as the prompts ask them;
/// `answers` in the same order.
Lines jacobian_entries(const std::string& name, int equations, const std::vector<JacobianColumn>& columns,
                       const std::string& target, const Lines& answers);

/// The branches of pdes8z for the coefficients (j8z = 0) and for the
/// Jacobian entries, from "if (j8z.eq.0) then" to the end of the subroutine.
Lines pde_coefficient_branches(const Lines& coefficients, const Lines& jacobian);

/// The commented-out definition of the first integral in a problem without
/// integrals: its guard holds the test value without padding.
Lines no_integral(const std::string& quantity, int test);

/// The implicit statement of the run's precision.
std::string implicit_statement(bool double_precision);
/// The library prefix of the precision rule: " tdp" or "dtdp".
std::string library_prefix(bool double_precision);

/// The fixed start of every postpr's example, from the comment "******* ADD
/// POSTPROCESSING CODE HERE:" to the dormant write of neqn; `first_label`
/// is the label of its nsave0 loop, the next one that of its integer format.
Lines postprocessor_example_head(bool double_precision, int first_label);

/// The work-array PARAMETER statements and their comments, as written
/// straight into main.f.
inline const Lines kWorkArrayParameters = {
    comment("   DIMENSIONS OF WORK ARRAYS"),
    comment("   SET TO 1 FOR AUTOMATIC ALLOCATION"),
    "      PARAMETER (IRWK8Z=           1)",
    "      PARAMETER (IIWK8Z=           1)",
};

/// The workspace sizes the user may have set, then its allocation: between
/// the workspace query and the solver's plot flag of every main program.
inline const Lines kWorkspaceAllocation = {
    "      if (iiwk8z.gt.1) ii8z = iiwk8z",
    "      if (irwk8z.gt.1) ir8z = irwk8z",
    comment("   *******allocate workspace"),
    "      allocate (iwrk8z(ii8z),rwrk8z(ir8z))",
};

/// The end of every main program: the problem loop's label, then the stop.
inline const Lines kMainProgramEnd = {"78755 continue", "      call endgks", "      stop", "      end"};

/// The comment "   dummy routines" and one dummy routine per heading: the
/// heading, the implicit statement, "NAME = 0" for a function, return, end.
Lines dummy_routines(const std::string& implicit, const Lines& headings);

/// After a one-dimensional solver call and its jumps: the commented-out
/// restart-file calls and the call of the postprocessor.
Lines one_d_restart_hints_and_postprocessor_call(bool double_precision);

/// The regular output points of a one-dimensional program with XA and XB
/// kept at the ends of the grid: from "defaults for xa,xb" to the tdpx1 call.
Lines one_d_output_points(bool double_precision);

/// A table of unknown (or coefficient) IVAR of the one saved set of a
/// steady-state problem, with its title, as the one-dimensional output menu
/// writes it: from the IVAR assignment to the end of its loop.
Lines one_d_table_of_the_saved_set(bool double_precision, int ivar, const std::string& title);

/// The postprocessor template of the one-dimensional generators, from its two
/// blank statements to its "end": `layout` holds the first two comments on
/// UOUT, `plot_writer` the MATLAB writer of the dormant example ("mtdp1dc").
Lines one_d_postprocessor(bool double_precision, const std::string& common, const Lines& layout,
                          const std::string& plot_writer);

// ---- Shared sections of every generator ---------------------------------------
// Main-program lines of the problem-type dialogue, as written against
// numbered_catalog().

/// The steady-state branch up to its question whether the problem is linear.
inline const Lines kSteadyStateHead = {
    comment("   *******STEADY-STATE PROBLEM"),
    "      itype = 1",
    "      t0 = 0.0",
    "      dt = 1.0",
    "      crankn = .false.",
    "      noupdt = .false.",
};
/// What a linear steady-state problem writes after its answer.
inline const Lines kLinearSteadyState = {"      LINEAR = .TRUE.", comment("   Number of Newton iterations"),
                                         "      NSTEPS = 1"};

/// What a nonlinear steady-state problem writes after message 18: LINEAR,
/// message 24 and the default NSTEPS.
Lines nonlinear_steady_state();

/// The whole steady-state branch of a nonlinear problem whose NSTEPS keeps
/// its default, then message 27 and the answer no: the Jacobian is asked.
Lines nonlinear_steady_problem_with_jacobian();

/// The counts of the integrals and the boundary integrals of a collocation
/// pdes8z as the main program gets them: message 28, NINT (after a GUI
/// marker with `gui`), message 74, NBINT.
Lines integral_counts(int nint, int nbint, bool gui = false);

/// The eigenvalue branch up to its question for complex eigenvalues.
Lines eigenvalue_head();

/// The answers of the time-dependent branch.
struct TimeDependentProblem {
  std::string t0 = "";  // "" keeps 0.0
  std::string tf = "1.0";
  bool linear = true;
  bool adaptive = false;
  std::string toler = "";  // asked for adaptive steps; "" keeps 0.01
  bool no_update = false;  // asked for fixed steps of a linear problem
  std::string nsteps = "10";
  bool crank_nicolson = false;
};

/// The time-dependent branch from its comment to the CRANKN statement. The
/// zero-dimensional generator shows message 23 before the Crank-Nicolson
/// question, the others 65; `gui` when a front end feeds the answers;
/// `linear_written` false for the Galerkin generators, which only show
/// message 18 and never write LINEAR.
Lines time_dependent_set_up(const TimeDependentProblem& problem, int crank_nicolson_message, bool gui = false,
                            bool linear_written = true);

// ---- Console lines ------------------------------------------------------------

/// A catalog line shown on the console: three blanks and 72 characters.
std::string shown(const std::string& text);
/// Message `number` of numbered_catalog() shown on the console.
std::string shown(int number);

/// The line of a "[RETURN]" pause.
inline const std::string kPauseLine = std::string(70, ' ') + "[RETURN]";

/// The yes/no prompt, and its refusal of an answer that is neither.
inline const std::string kYesNo = "|---- Enter yes or no";
inline const std::string kRefusedYesNo = "|---- What?  yes or no, starting in first column please.";

/// The integer prompt's line with its range text ("in the range 0 to 3").
std::string integer_prompt(const std::string& range);
/// The line that refuses an integer answer.
std::string refused_integer(const std::string& range);
/// "  NAME =" and the integer prompt's line.
Lines integer_question(const std::string& name, const std::string& range);

/// How a prompt treats a blank answer; its hint in the question says so.
enum class Blank {
  kRefused,        // required: no hint
  kDefault,        // "(Press [RETURN] to default)"
  kDefaultToZero,  // coefficients only: "(Press [RETURN] to default to 0)"
};

/// The bar under an expression question (65 columns, the answer's width),
/// and the line that refuses a blank answer to a required one.
inline const std::string kExpressionBar =
    "|----Enter constant or FORTRAN expression" + std::string(23, '-') + "|";
inline const std::string kRefusedBlankExpression =
    "|----Illegal blank line. Enter constant or FORTRAN expression---|";
/// The same for the title prompt (40 columns).
inline const std::string kTitleBar = "|----Enter title or name" + std::string(15, '-') + "|";
inline const std::string kRefusedBlankTitle = "|----Illegal blank line. Re-enter------|";

/// The line right after an expression or a title answer whose line went
/// on past the field with more than blanks.
inline const std::string kExpressionCutNotice =
    "|---- Only columns 1-65 kept; a FORTRAN block can define a longer expression";
inline const std::string kTitleCutNotice =
    "|---- Only columns 1-40 kept: a title holds at most 40 characters";

/// The check notice right after an answer whose check found `fault`
/// ("column 12: ')' missing").
std::string check_notice(const std::string& fault);

/// Question and bar of the expression prompt ("  NPROB =").
Lines expression_question(const std::string& name, Blank blank);
/// Question and bar of the title prompt ("  TITLE =").
Lines title_question(const std::string& name, Blank blank);
/// Question and bar of an element prompt ("  UPRINT(1) =", label in 21 columns).
Lines element_question(const std::string& label, Blank blank);
/// Question and bar of a matrix-element prompt (label in 32 columns).
Lines matrix_element_question(const std::string& label, Blank blank);
/// Question and bar of the coefficient prompt (" F1 =").
Lines coefficient_question(const std::string& quantity, Blank blank);
/// Question and bar of the Jacobian-entry prompt (" F1.U =   (Press ...").
Lines jacobian_question(const std::string& quantity, const std::string& unknown);

/// The offer of a FORTRAN block before the definition of `subject`.
Lines block_offer(const std::string& subject);
/// The two lines that open the reading of a FORTRAN block.
inline const Lines kFortranBlockHeader = {
    " Remember to begin FORTRAN statements in column 7",
    "|-----7-----Input FORTRAN now (type blank line to terminate)-----------|",
};

/// The questions of the name dialogues and their refusals of a name.
inline const std::string kParameterNameQuestion = " Parameter name = (type blank line to terminate)";
inline const std::string kRefusedParameterName = "|---- Illegal parameter name, re-enter in columns 1-6";
inline const std::string kRefusedUnknownName = "|---- Illegal variable name, re-enter in columns 1-3";
inline const std::string kFunctionNameQuestion = " Function name =";
inline const std::string kRefusedFunctionName = "|---- Illegal function name, re-enter in columns 1-6";

// ---- Searching and comparing ----------------------------------------------------

/// Index of the first occurrence of `block` as consecutive lines at or after
/// `from`, or npos.
std::size_t find_block(const Lines& lines, const Lines& block, std::size_t from = 0);

/// `block` stands as consecutive lines in `lines` (or in the lines of
/// `text`); a failure names the longest partial match and its first
/// differing line.
::testing::AssertionResult contains_block(const Lines& lines, const Lines& block);
::testing::AssertionResult contains_block(const std::string& text, const Lines& block);

/// Line-by-line equality; a failure names the first line that differs.
::testing::AssertionResult same_lines(const Lines& actual, const Lines& expected);
/// `text` is exactly the lines `expected`, each ended by a newline; a
/// failure names the first line that differs.
::testing::AssertionResult same_text(const std::string& text, const Lines& expected);
/// `actual` ends with the lines `expected`, compared as by same_lines.
::testing::AssertionResult ends_with_lines(const Lines& actual, const Lines& expected);

/// The lines from the first line `first` up to the next line `last`, both
/// included; empty when either is missing.
Lines section(const Lines& lines, const std::string& first, const std::string& last);
/// The same in main.f for lines that came from a scratch output (79 columns).
Lines merged_section(const std::string& main_f, const std::string& first, const std::string& last);
/// One merged program unit, from its heading statement (without the six
/// leading blanks) to its "end".
Lines program_unit(const std::string& main_f, const std::string& heading);
/// The merged part of main.f: everything after the main program's
/// parameter-common line and its continuation lines.
Lines merged_part(const std::string& main_f);

/// How often `line` stands as a whole line.
std::size_t count_lines(const Lines& lines, const std::string& line);
std::size_t count_lines(const std::string& text, const std::string& line);
/// Whether some line, or the text, holds `part`.
bool any_line_contains(const Lines& lines, const std::string& part);
bool contains(const std::string& text, const std::string& part);

// ---- Whole runs -------------------------------------------------------------------

/// Every merged line of main.f is exactly 79 columns wide, and there is one.
::testing::AssertionResult merged_lines_are_79_wide(const std::string& main_f);
/// The sandbox's main.f passes gfortran's fixed-form syntax check.
::testing::AssertionResult compiles_as_fortran(const DriverSandbox& sandbox);
/// No console line is a check notice: the answers of the run are all
/// sound.
::testing::AssertionResult draws_no_check_notice(const std::string& console);
/// What every complete run leaves: status 0, no error report, no check
/// notice on the console, the merged lines 79 wide, the problem loop opened
/// and closed once, and a main.f that compiles.
void expect_complete_program(const DriverSandbox& sandbox, const DriverRun& run);

// ---- Tables of cases ------------------------------------------------------------

/// Names the instances of a TEST_P after the `name` of their case.
struct CaseName {
  template <typename Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    return std::string(info.param.name);
  }
};

/// Failure messages and test listings show a case by its `name`, not its
/// bytes. In an unnamed namespace so that argument-dependent lookup finds it
/// for the case structs each test file keeps in its own unnamed namespace.
namespace {
template <typename Case>
requires requires(const Case& c) {
  { c.name } -> std::convertible_to<std::string>;
}
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
}  // namespace

}  // namespace vasko::testing
