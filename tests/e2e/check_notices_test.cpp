// Check notices in whole runs: an answer that would make the generated
// program invalid or wrong is taken as typed, and the console says what is
// wrong with it on the line after it, with its column. Faults of form are
// found in every expression answer and FORTRAN-block line; faults of value
// (grid lines that do not increase, output bounds beyond the grid,
// cross-sections beyond the output bounds, vertex numbers beyond NV0) where
// the answer and what it is compared with are plain constants. A valid
// answer, or one whose value the run cannot know, draws no notice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/expected_text.h"
#include "tests/support/session.h"

namespace vasko::testing {
namespace {

// The check notices of a run, in order.
Lines notices(const std::string& console) {
  Lines found;
  for (const std::string& line : split_lines(console)) {
    if (line.starts_with("|---- Check: ")) found.push_back(line);
  }
  return found;
}

// A notice and the question of the answer that draws it.
struct Notice {
  Lines question;     // the question and its bar, as shown before the answer
  std::string fault;  // "column 1: ..."
};

// What a run with notices leaves: a complete run, the answers logged as
// typed, and exactly `expected` on the console, each right after its
// question (typed) or after its question and the replayed answer (replay).
void expect_run_with_notices(const DriverRun& run, const Session& session,
                             const std::vector<Notice>& expected,
                             const std::vector<std::string>& replayed_answers = {}) {
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.errors, "");
  EXPECT_EQ(run.echo, session.echo());
  Lines lines;
  for (std::size_t k = 0; k < expected.size(); ++k) {
    const Notice& n = expected[k];
    lines.push_back(check_notice(n.fault));
    const Lines answer =
        replayed_answers.empty() ? Lines{} : Lines{pad(replayed_answers[k], kExpressionWidth)};
    EXPECT_TRUE(contains_block(run.console, concat({n.question, answer, {check_notice(n.fault)}})))
        << n.fault;
  }
  EXPECT_TRUE(same_lines(notices(run.console), lines));
}

// The answer stands in main.f as typed, on the continuation line of its
// assignment.
::testing::AssertionResult holds_as_typed(const std::string& main_f, const std::string& answer) {
  if (contains(main_f, "\n     & " + pad(answer, kExpressionWidth))) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "main.f lacks the answer " << answer;
}

// ---- Expressions and FORTRAN blocks, without space variables -----------------

// The system U^2 + V^2 = 4, U V = 1 with its Jacobian and a parameter ALPHA;
// each answer of `faulty` (a quantity and its answer) replaces the sound one.
Session circle_meets_hyperbola(const std::vector<std::string>& answers) {
  Session s;
  s.yes_no("n").integer("0").yes_no("n").expression("");  // no variant, 0D, single, NPROB
  s.parameter_name("ALPHA").expression(answers[0]).parameter_name("").yes_no("n");
  s.integer("1").yes_no("n").expression("");                        // steady, nonlinear, NSTEPS
  s.integer("2").unknown_name("U").unknown_name("V").yes_no("n");   // NEQN, names, FDIFF
  s.integer("0").yes_no("n");                                       // NINT, no block
  s.expressions({answers[1], answers[2]});                          // F1, F2
  s.expressions({answers[3], answers[4], answers[5], answers[6]});  // the Jacobian
  s.expressions({answers[7], answers[8]}).yes_no("n");              // U0, V0, restart
  s.expressions({answers[9], ""});                                  // UPRINT(1), UPRINT(2)
  return s.integer("1").integer("1").title("U").integer("0").yes_no("n");
}

TEST(CheckNotices, EachFaultOfAnExpressionIsNoticedAfterItsAnswerWhichIsKeptAsTyped) {
  const std::vector<std::string> answers = {
      "1.5*",  // ALPHA: an operator without its operand
      "U**2 + V**2 - 4",
      "U*V - 1)",  // F2: a parenthesis closed that was never opened
      "2*U*(",     // F1.U: one opened and never closed
      "2*V",
      "2 V",   // F2.U: two operands without an operator
      "U$",    // F2.V: a character FORTRAN does not allow
      "2..0",  // U0: a malformed constant
      "0.5",
      "max(U,,V)",  // UPRINT(1): an empty argument
  };
  const std::vector<Notice> expected = {
      {{"  ALPHA  =", kExpressionBar}, "column 4: '*' needs an operand after it"},
      {coefficient_question("F2", Blank::kRefused), "column 8: ')' without '('"},
      {jacobian_question("F1", "U"), "column 6: ')' missing"},
      {jacobian_question("F2", "U"), "column 3: an operator is missing between '2' and 'V'"},
      {jacobian_question("F2", "V"), "column 2: '$' is not allowed in an expression"},
      {coefficient_question("U0", Blank::kDefaultToZero), "column 1: malformed constant '2..0'"},
      {element_question("UPRINT(1) =", Blank::kDefault), "column 7: empty argument"},
  };
  const std::vector<std::string> faulty = {"1.5*", "U*V - 1)", "2*U*(", "2 V", "U$", "2..0", "max(U,,V)"};
  DriverSandbox sandbox(numbered_catalog());
  const Session s = circle_meets_hyperbola(answers);
  const DriverRun run = run_typed(sandbox, s);
  expect_run_with_notices(run, s, expected);
  for (const std::string& answer : faulty) EXPECT_TRUE(holds_as_typed(run.main_f, answer));

  // Replayed, the same notices follow the same answers, and the program is
  // the same.
  const DriverRun replayed = run_replayed(sandbox, s);
  expect_run_with_notices(replayed, s, expected, faulty);
  EXPECT_EQ(replayed.main_f, run.main_f);

  // The sound answers draw none.
  const Session sound = circle_meets_hyperbola(
      {"1.5*ALPHA", "U**2 + V**2 - 4", "U*V - 1", "2*U", "2*V", "V", "U", "2.0", "0.5", "max(U,V)"});
  const DriverRun plain = run_typed(sandbox, sound);
  expect_complete_run(sandbox, plain, sound);
}

// One linear equation U = 1 whose coefficients follow a FORTRAN block.
Session block_before_the_coefficients(const std::vector<std::string>& block) {
  Session s;
  s.yes_no("n").integer("0").yes_no("n").expression("").parameter_name("").yes_no("n");
  s.integer("1").yes_no("y").integer("1").unknown_name("U").integer("0");  // steady, linear, NEQN, U
  s.yes_no("y").fortran_block(block).expression("U - R0");                 // the block, F
  return s.expression("").integer("1").integer("1").title("U").integer("0").yes_no("n");
}

TEST(CheckNotices, ABlockLineThatHoldsMoreThanALabelBeforeColumnSixIsNoticed) {
  const std::vector<std::string> block = {
      "R0 = 1.0",        // begun in column 1, right after the reminder
      "      R0 = 1.0",  // from column 7
      "C     R0 = 1.0",  // a comment
      "   12 R0 = 1.0",  // a label in columns 1-5
      "     &+ 0.0",     // a continuation line
      " x = 2",          // begun in column 2
      "  1 x = 3",       // a label, then a statement from column 5
  };
  const std::string fault = ": statements begin in column 7; columns 1-5 hold only a label";
  DriverSandbox sandbox(numbered_catalog());
  const Session s = block_before_the_coefficients(block);
  const DriverRun run = run_typed(sandbox, s);
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.echo, s.echo());
  // The block is read without a question between its lines, so the notices
  // of its first, sixth and seventh line follow one another.
  const Lines expected = {check_notice("column 1" + fault), check_notice("column 2" + fault),
                          check_notice("column 5" + fault)};
  EXPECT_TRUE(contains_block(run.console, concat({block_offer("these coefficients"), kFortranBlockHeader,
                                                  expected, coefficient_question("F", Blank::kRefused)})));
  EXPECT_TRUE(same_lines(notices(run.console), expected));
  for (const std::string& line : block) EXPECT_TRUE(contains(run.main_f, "\n" + pad(line, 72)));
}

// ---- Grids, output bounds and cross-sections in one dimension ----------------

// A time-dependent linear problem in one unknown u, C = 1 and F = uxx, on
// the grid `grid`, with output between XA and XB and a line plot along T at
// the cross-sections `crosses`; a user function whose name is asked until
// the last of `function_names` (none: no user function).
struct OneDProblem {
  const char* name;
  std::string precision = "n";
  std::vector<std::string> grid = {"0", "1"};
  bool periodic = false;
  std::string xa = "";
  std::string xb = "";
  std::vector<std::string> crosses = {"0.5"};
  std::vector<Notice> notices = {};
  std::vector<std::string> function_names = {};
};

Session one_d_session(const OneDProblem& p) {
  Session s;
  s.yes_no("n").integer("1").integer("2");  // no variant, one dimension, collocation
  s.yes_no(p.precision).expression("").parameter_name("").yes_no("n");
  s.integer(std::to_string(p.grid.size())).expressions(p.grid);
  // Time-dependent, T0, TF, linear, fixed steps, NOUPDT, NSTEPS, CRANKN.
  s.integer("2").expression("").expression("1").yes_no("y").yes_no("n").yes_no("n").expression("10");
  s.yes_no("n").integer("1").unknown_name("u").integer("0").integer("0");  // NEQN, u, NINT, NBINT
  s.yes_no("n").expressions({"1.0", "uxx", "0"}).yes_no("n").yes_no("n");  // C, F, U0, LSQFIT, restart
  if (p.periodic) {
    s.integer("1").pause().pause();
  } else {
    s.integer("0").expressions({"u", "u"});  // G at both ends
  }
  s.expressions({"", ""});                                // UPRINT, UXPRINT
  s.integer("1").expressions({p.xa, p.xb}).integer("1");  // NX, XA, XB, NSAVE
  s.integer("2").integer("1").integer("2").integer(std::to_string(p.crosses.size())).expressions(p.crosses);
  s.expressions({"", ""}).title("T").integer("0").yes_no("n");  // UMIN, UMAX, title; no user block
  if (p.function_names.empty()) return s.yes_no("n");
  s.yes_no("y");
  for (const std::string& name : p.function_names) s.function_name(name);
  return s.integer("5").title("T").expression("").integer("1").yes_no("n");  // NWORK, FNAME, ISET, KDEG
}

Lines grid_line(int k, int lines) {
  if (k == 1) return expression_question("XGRID(1)", Blank::kRefused);
  if (k == lines) return expression_question("XGRID(NXGRID)", Blank::kRefused);
  return element_question("XGRID(" + std::to_string(k) + ") =", Blank::kDefault);
}

Lines cross_section(int k) {
  return element_question("XCROSS(" + std::to_string(k) + ") =", Blank::kRefused);
}

const Lines kXA = expression_question("XA", Blank::kDefault);
const Lines kXB = expression_question("XB", Blank::kDefault);

class OneDValueChecks : public ::testing::TestWithParam<OneDProblem> {};

TEST_P(OneDValueChecks, NoticeExactlyTheValuesTheRunKnowsToBeWrong) {
  const OneDProblem& p = GetParam();
  DriverSandbox sandbox(numbered_catalog());
  const Session s = one_d_session(p);
  const DriverRun run = run_typed(sandbox, s);
  expect_run_with_notices(run, s, p.notices);
  if (p.notices.empty()) expect_complete_run(sandbox, run, s);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OneDValueChecks,
    ::testing::Values(
        // Typed in decreasing order: each line against the one before.
        OneDProblem{.name = "GridLinesInDecreasingOrder",
                    .grid = {"1", "0.5", "0"},
                    .notices = {{grid_line(2, 3), "column 1: 0.5 is not greater than XGRID(1) = 1"},
                                {grid_line(3, 3), "column 1: 0 is not greater than XGRID(2) = 0.5"}}},
        OneDProblem{.name = "AGridLineEqualToTheOneBefore",
                    .grid = {"0", "0.5", "0.50", "1"},
                    .notices = {{grid_line(3, 4), "column 1: 0.50 is not greater than XGRID(2) = 0.5"}}},
        // XA and XB default to the grid's ends, 0 and 1; the column is the
        // answer's own.
        OneDProblem{.name = "CrossSectionsBeyondTheGridEnds",
                    .crosses = {"1.5", "1.0", "-0", " 2"},
                    .notices = {{cross_section(1), "column 1: 1.5 lies outside XA..XB = 0..1"},
                                {cross_section(4), "column 2: 2 lies outside XA..XB = 0..1"}}},
        OneDProblem{.name = "OutputBoundsBeyondTheGrid",
                    .grid = {"0", "0.5", "1"},
                    .xa = "-0.5",
                    .xb = "1.0d0",
                    .crosses = {"-0.25", "1.5"},
                    .notices = {{kXA, "column 1: -0.5 lies outside XGRID(1)..XGRID(NXGRID) = 0..1"},
                                {cross_section(2), "column 1: 1.5 lies outside XA..XB = -0.5..1.0d0"}}},
        // Bounds given in reverse order still bound an interval.
        OneDProblem{.name = "BoundsInReverseOrder",
                    .xa = "1",
                    .xb = "0",
                    .crosses = {"0.25", "-1"},
                    .notices = {{cross_section(2), "column 1: -1 lies outside XA..XB = 1..0"}}},
        // A line left at the library's default, or given by an expression,
        // is not known, and neither is what lies beyond it.
        OneDProblem{.name = "ValuesTheRunCannotKnowDrawNothing",
                    .grid = {"0", "", "-1", "2*0.5", "0.25"},
                    .xa = "pi/4",
                    .crosses = {"5"}},
        // A default real is single precision: 0.1 exceeds 0.1d0 in a double
        // precision program, and equals it in a single-precision one.
        OneDProblem{.name = "DoublePrecisionTellsSingleConstantsApart",
                    .precision = "y",
                    .grid = {"0.1d0", "0.1"},
                    .crosses = {"0.1d0"}},
        OneDProblem{.name = "SinglePrecisionRoundsEveryValue",
                    .grid = {"0.1d0", "0.1"},
                    .crosses = {"0.1d0"},
                    .notices = {{grid_line(2, 2), "column 1: 0.1 is not greater than XGRID(1) = 0.1d0"}}},
        // With periodic conditions the output points are not bound to the
        // grid; the cross-sections still are to the output points.
        OneDProblem{.name = "PeriodicCoordinate",
                    .periodic = true,
                    .xa = "-1",
                    .xb = "2",
                    .crosses = {"1.5", "3"},
                    .notices = {{cross_section(2), "column 1: 3 lies outside XA..XB = -1..2"}}}),
    CaseName());

// A user function's name is refused with the rule it broke.
TEST(RefusalReasons, AFunctionNameSaysWhichLettersBeginIt) {
  DriverSandbox sandbox(numbered_catalog());
  const Session s = one_d_session({.name = "", .function_names = {"K", " F", "F"}});
  const DriverRun run = run_complete(sandbox, s);
  const std::string letters = "A-H, O-Z, in either case";
  EXPECT_TRUE(contains_block(
      run.console,
      {kFunctionNameQuestion, kRefusedFunctionName,
       "|---- a function name cannot begin with 'K': it begins with one of " + letters, kFunctionNameQuestion,
       kRefusedFunctionName, "|---- a function name begins in column 1, with one of " + letters,
       kFunctionNameQuestion, shown(130)}));
  EXPECT_TRUE(contains(run.main_f, "\n      function F     (x)"));
}

// ---- Output bounds and cross-sections of collocation on a rectangle ----------

// Poisson's equation on P1 in 0.0..1.0 and P2 in 0..1, with output between
// the bounds `bounds` (P1A, P1B, P2A, P2B) and plots along P1 at the P2
// values `p2_crosses` and along P2 at P1 = `p1_cross`.
Session rectangle_session(const std::vector<std::string>& bounds, const std::vector<std::string>& p2_crosses,
                          const std::string& p1_cross) {
  Session s;
  s.yes_no("n").integer("2").integer("2");  // no variant, two dimensions, collocation
  s.yes_no("y").expression("").parameter_name("").yes_no("n").integer("0");  // ITRANS 0
  s.integer("2").expressions({"0.0", "1.0"}).integer("3").expressions({"0", "0.5", "1"});
  s.integer("1").integer("1").yes_no("y").integer("1").unknown_name("U");  // ISOLVE, steady, linear
  s.integer("0").integer("0").yes_no("n").expression("Uxx + Uyy");         // NINT, NBINT, F
  s.integer("0").expressions({"U", "U", "U", "U", "", "", ""});            // IPERDC, G, UPRINT..
  s.integer("10").integer("10").expressions(bounds);                       // NP1, NP2 and the bounds
  s.integer("5").integer("1").integer("1").integer(std::to_string(p2_crosses.size())).expressions(p2_crosses);
  s.expressions({"", ""}).title("T");
  s.integer("5").integer("1").integer("2").integer("1").expression(p1_cross).expressions({"", ""}).title("T");
  return s.integer("0").yes_no("n").yes_no("n");
}

TEST(CheckNotices, CollocationBoundsBeyondTheGridAndCrossSectionsBeyondTheBounds) {
  DriverSandbox sandbox(numbered_catalog());
  const Session s = rectangle_session({"-0.5", "", "", "2"}, {"1.5", "2.5"}, "1.0");
  const DriverRun run = run_typed(sandbox, s);
  // P1 lies in -0.5..1.0 and P2 in 0..2 once the bounds are taken.
  expect_run_with_notices(
      run, s,
      {{expression_question("P1A", Blank::kDefault),
        "column 1: -0.5 lies outside P1GRID(1)..P1GRID(NP1GRID) = 0.0..1.0"},
       {expression_question("P2B", Blank::kDefault),
        "column 1: 2 lies outside P2GRID(1)..P2GRID(NP2GRID) = 0..1"},
       {element_question("P2CROSS(2) =", Blank::kRefused), "column 1: 2.5 lies outside P2A..P2B = 0..2"}});

  const Session sound = rectangle_session({"", "", "0.25", ""}, {"0.5", "1"}, "0.0");
  const DriverRun plain = run_typed(sandbox, sound);
  expect_complete_run(sandbox, plain, sound);
}

// ---- A triangulation given vertex by vertex -----------------------------------

// Poisson's equation on four vertices and three triangles, whose vertex
// numbers are `triangles` (three to a triangle, IARC left at its default);
// IDEG 0 refused; output on a rectangle whose X bounds are 0 and 1 and whose
// Y bounds the program computes, with one plot at x = `x_cross` and one at
// y = `y_cross`.
Session triangles_session(const std::vector<std::string>& triangles, const std::string& x_cross,
                          const std::string& y_cross) {
  Session s;
  s.yes_no("n").integer("2").integer("1");  // no variant, two dimensions, Galerkin
  s.yes_no("n").expression("").parameter_name("").yes_no("n");
  s.integer("3").integer("4").expressions({"0", "0", "1", "0", "1", "1", "0", "1"});  // INTRI, NV0, VXY
  s.integer("3");                                                                     // NT0
  for (std::size_t t = 0; t < triangles.size(); t += 3) {
    s.expressions({triangles[t], triangles[t + 1], triangles[t + 2], ""});
  }
  s.yes_no("n").integer("3").expression("").yes_no("n").expression("");  // no curved arc, NTF, dis8z
  s.integer("1").integer("0").integer("1");                              // ISOLVE, IDEG 0 refused
  s.integer("1").yes_no("y").integer("1").unknown_name("u");             // steady, linear, NEQN, u
  s.yes_no("n").integer("0").integer("0").yes_no("n").yes_no("n");       // SYMM, NINT, NBINT, sources, block
  s.expressions({"1", "", ""}).yes_no("n").yes_no("n");                  // F, A, B; no arcs for FB, GB
  s.expressions({"", "", ""});                                           // UPRINT, APRINT, BPRINT
  s.integer("2").integer("2").expressions({"0", "1", "", ""});           // NX, NY, XA, XB, YA, YB
  s.integer("5").integer("1").integer("2").integer("1").expression(x_cross).expressions({"", ""}).title("T");
  s.integer("5").integer("1").integer("1").integer("1").expression(y_cross).expressions({"", ""}).title("T");
  return s.integer("0").yes_no("n").yes_no("n");
}

TEST(CheckNotices, VertexNumbersBeyondNV0AndCrossSectionsBeyondTypedBounds) {
  const auto vertex = [](int i, int t) {
    return matrix_element_question("IABC(" + std::to_string(i) + "," + std::to_string(t) + ") =",
                                   Blank::kDefault);
  };
  // 4.9 is vertex 4 once assigned to iabc; k+1 is not known.
  const std::vector<std::string> triangles = {"1", "2", "5", "0", "4.9", "k+1", "1", "3", "-1"};
  DriverSandbox sandbox(numbered_catalog());
  const Session s = triangles_session(triangles, "1.5", "1.5");
  const DriverRun run = run_typed(sandbox, s);
  expect_run_with_notices(
      run, s,
      {{vertex(3, 1), "column 1: 5 lies outside 1..NV0 = 1..4"},
       {vertex(1, 2), "column 1: 0 lies outside 1..NV0 = 1..4"},
       {vertex(3, 3), "column 1: -1 lies outside 1..NV0 = 1..4"},
       {element_question("XCROSS(1) =", Blank::kRefused), "column 1: 1.5 lies outside XA..XB = 0..1"}});
  // The Y bounds are the region's, which the program computes: YCROSS(1)
  // draws no notice.
  EXPECT_TRUE(contains_block(run.console, concat({element_question("YCROSS(1) =", Blank::kRefused),
                                                  {shown(126)},
                                                  expression_question("UMIN", Blank::kDefault)})));

  // The degree 0, inside the range shown, is refused with the degrees
  // offered.
  const Lines ideg = integer_question("IDEG", "in the range -4 to 4");
  EXPECT_TRUE(contains_block(
      run.console,
      concat({ideg,
              {"|---- Illegal input",
               "|---- 0 is not offered here: the values offered are -4, -3, -2, -1, 1, 2, 3 and 4"},
              ideg})));

  const Session sound = triangles_session({"1", "2", "3", "1", "3", "4", "2", "3", "4"}, "0.5", "1.5");
  const DriverRun plain = run_typed(sandbox, sound);
  expect_complete_run(sandbox, plain, sound);
}

}  // namespace
}  // namespace vasko::testing
