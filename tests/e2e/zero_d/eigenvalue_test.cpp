// The zero-dimensional generator, end to end: eigenvalue problems.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/zero_d/zero_d_text.h"

namespace vasko::testing {
namespace {

using namespace zero_d;

// What the run of an eigenvalue case is like.
struct EigenvalueRun {
  bool fed_by_front_end;  // the answers come from vasko.in after a console "#@"
  // Picks which RESTRT line is expected, so it has to match the restart answer inside the session.
  bool restart;
  // An exact count over the whole of main.f, so one stray marker fails the test. It is 0 when the
  // answers are typed.
  std::size_t gui_markers;
  bool rho_matrix;  // RHO is an array, not a scalar
};

// One parameter of the suite: the answers to give and what the run must leave behind. The expected
// lines for main.f are stored plain, and the test passes them through merged() before searching.
struct EigenvalueCase {
  const char* name;
  Session answers;  // after the opening answers
  EigenvalueRun run;
  // Blocks of merged lines that main.f holds, by the step that writes them.
  Lines set_up;
  Lines pdes;
  Lines initial_values;
  Lines output;
  // Each block is searched for on its own and compared as it stands, without merged(). The order
  // of the blocks and the text between them are not checked.
  std::vector<Lines> console_blocks;
};

// With a single unknown RHO is asked once, as a scalar, so main.f must hold no "dimension rho"
// line. The answers are typed, and blanks are given both where they keep a default and where they
// are refused.
EigenvalueCase one_equation_with_complex_eigenvalues() {
  Session s;
  // The blank parameter name ends the parameter list. "n" followed by 3 then leads to the
  // eigenvalue questions, where a time-dependent session answers "y".
  s.expression("").parameter_name("").yes_no("n").integer("3");
  s.pause()                // after message 12
      .yes_no("y")         // complex eigenvalues
      .expression("1.5")   // EV0R
      .expression("-0.5")  // EV0I
      .expression("")      // NSTEPS keeps 25
      .integer("1")
      .unknown_name("U");
  // The answers are purely positional. The refused blank for RHO uses up one answer, so "1.0" has
  // to follow it directly, or each later answer would land on the wrong question.
  s.integer("1")
      .expression("u")  // one integral
      .yes_no("n")
      .expression("-u")  // F
      .expression("")    // RHO is required: refused once
      .expression("1.0")
      .expression("")  // U0 keeps the library's value
      .yes_no("n")     // no restart
      .expression("")  // UPRINT(1)
      .integer("1")
      .integer("1")
      .title("")
      .integer("0")
      .yes_no("n");
  // Designated initializers must keep the declaration order of the struct. In the set-up block a
  // default line comes first and a given answer adds an assignment after it: EV0R = 0.0 is
  // followed by 1.5, while the blank NSTEPS leaves just the line with 25.
  return {
      .name = "OneEquationComplexEigenvaluesAskRhoAsAScalar",
      .answers = s,
      .run = {.fed_by_front_end = false, .restart = false, .gui_markers = 0, .rho_matrix = false},
      .set_up = concat({{"C", "      xgrid(1) = 0.0"},
                        eigenvalue_head(),
                        framed(13),
                        {"      EVCMPX = .TRUE."},
                        framed(15),
                        {"      EV0R = 0.0", "      EV0I = 0.0"},
                        assignment("EV0R =", "1.5"),
                        assignment("EV0I =", "-0.5"),
                        framed(16),
                        {"      NSTEPS = 25", "      FDIFF = .FALSE."},
                        framed(28)}),
      .pdes = concat(
          {pdes_heading(false, {"      parameter (NEQN=   1)"}, {}, {"      common/parm8z/ pi"}),
           {"      U  = uu8z(1, 1)", "                          if (i8z.eq.0) then", "      yd8z = 0.0"},
           framed(29),
           coefficient("INTEGRAL", "kint8z", 1, "yd8z", "u"),
           {"                          else"},
           framed(33),
           pde_coefficient_branches(concat({coefficient("F", "i8z", 1, "yd8z", "-u"),
                                            {marker("RHO")},
                                            assignment("RHO =", "1.0"),
                                            {"      call  tdpsx (yd8z,i8z,uu8z,un8z,rho,3,neqn)"}}),
                                    {})}),
      // The initial value defaults to the library's value.
      .initial_values = concat({{"      function u8z(i8z,x8z,t0)", "      implicit real (a-h,o-z)",
                                 "      common/parm8z/ pi", "      u8z =  tdpxx()"},
                                framed(45),
                                coefficient("U0", "i8z", 1, "u8z", ""),
                                {"      return", "      end"}}),
      .output =
          concat({{"      deallocate (iwrk8z,rwrk8z)", "      if (itype.eq.4) go to 78755",
                   "C        *******UNCOMMENT TO POSTPROCESS ONLY IF CONVERGED",
                   "C      IF (.NOT.ECON8Z) GO TO 78755", "C        *******call user-written postprocessor",
                   kPostprocessorCall, "C        *******TABULAR OUTPUT"},
                  framed(55),
                  {"      IVAR =          1"},
                  framed(59),
                  {"      TITLE = ' ' ", "      call  tdp1f(tout8z,uout(1,ivar,0),nsave,neqn,title)"},
                  kMainProgramEnd}),
      .console_blocks =
          {
              concat({coefficient_question("F", Blank::kRefused),
                      expression_question("RHO", Blank::kRefused),
                      {kRefusedBlankExpression}}),
              concat({{shown(45)}, coefficient_question("U0", Blank::kDefault), {shown(48)}}),
          },
  };
}

// Three equations with real eigenvalues, the answers fed by a front end: the
// GUI markers stand before EV0R, every F and every RHO row, but not before
// the initial values of an eigenvalue problem.
EigenvalueCase three_equations_with_real_eigenvalues() {
  // These strings serve both as answers and as expected text, so changing an equation here changes
  // both sides together.
  const Lines f = {"-2*u + v", "u - 2*v + w", "v - 2*w"};
  // Indexed by equation, then by unknown: rho[1][1] is "2.0" and is expected as RHO(2,2).
  const std::vector<Lines> rho = {{"1.0", "0.0", "0.0"}, {"0.0", "2.0", "0.0"}, {"0.0", "0.0", "3.0"}};
  Session s;
  s.expression("").parameter_name("").yes_no("n").integer("3");
  // With real eigenvalues there is no EV0I question, so "40" for NSTEPS comes straight after the
  // 2.0 for EV0R.
  s.pause().yes_no("n").expression("2.0").expression("40").integer("3");
  // Zero integrals means no integral expression is asked for, and the next answer is already the
  // yes/no before the equations.
  s.unknown_name("U").unknown_name("V").unknown_name("W").integer("0").yes_no("n");
  // Each F is followed at once by its own row of RHO, which makes 3 * (1 + 3) = 12 answers. Giving
  // all the F first would feed equations into RHO.
  for (int i = 0; i < 3; ++i) s.expression(f[i]).expressions(rho[i]);
  s.expressions({"1.0", "", ""});  // U0, V0, W0
  s.yes_no("y");                   // restart
  s.expressions({"", "", ""});
  // One tabular output of variable 3, hence IVAR = 3 in the expected output. The 0 ends the list
  // of outputs.
  s.integer("1").integer("3").title("W").integer("0").yes_no("n");

  // Builds the branch that holds the equations in the order in which they are asked, starting from
  // its opening lines.
  Lines equations = {"                if (j8z.eq.0) then", "      yd8z = 0.0"};
  // Counts from 1 because i goes into the Fortran names and subscripts, so the C++ lookups use i -
  // 1.
  for (int i = 1; i <= 3; ++i) {
    const std::string n = std::to_string(i);
    // Two markers for each equation, one before F and one before the whole RHO row rather than
    // before each element. Three passes give 6 of the 8 markers counted in the run.
    equations = concat({equations,
                        {kGuiMarker},
                        coefficient("F" + n, "i8z", i, "yd8z", f[i - 1]),
                        {kGuiMarker, marker("RHO")}});
    for (int j = 1; j <= 3; ++j) {
      // For i = 2 and j = 2 this appends the assignment of "2.0" to RHO(2,2).
      equations = concat(
          {equations, matrix_element("RHO(" + n + "," + std::to_string(j) + ") =", rho[i - 1][j - 1])});
    }
  }
  return {
      .name = "ThreeEquationsRealEigenvaluesAskRhoRowsAfterEachEquation",
      .answers = s,
      // Markers before the global parameters, EV0R, three F and three RHO rows.
      .run = {.fed_by_front_end = true, .restart = true, .gui_markers = 8, .rho_matrix = true},
      .set_up = concat({framed(13),
                        {"      EVCMPX = .FALSE."},
                        framed(14),
                        {"      EV0R = 0.0", kGuiMarker},
                        assignment("EV0R =", "2.0"),
                        framed(16),
                        {"      NSTEPS = 25"},
                        assignment("NSTEPS =", "40"),
                        {"      FDIFF = .FALSE."}}),
      // Equation group 2: messages 31 and 35.
      .pdes = concat({pdes_heading(false, {"      parameter (NEQN=   3)"}, {"      dimension rho(neqn,neqn)"},
                                   {"      common/parm8z/ pi"}),
                      {"      U  = uu8z(1, 1)", "      V  = uu8z(1, 2)", "      W  = uu8z(1, 3)",
                       "                          if (i8z.eq.0) then", "      yd8z = 0.0"},
                      framed(31),
                      no_integral("INTEGRAL1", 1),
                      {"                          else"},
                      framed(35),
                      equations,
                      {"      call  tdpsx (yd8z,i8z,uu8z,un8z,rho,3,neqn)", "                else",
                       "                endif"}}),
      .initial_values = concat({{"      u8z =  tdpxx()"},
                                framed(45),
                                coefficient("U0", "i8z", 1, "u8z", "1.0"),
                                coefficient("V0", "i8z", 2, "u8z", ""),
                                coefficient("W0", "i8z", 3, "u8z", ""),
                                {"      return", "      end"}}),
      .output = concat({{"C        *******TABULAR OUTPUT"}, framed(57), {"      IVAR =          3"}}),
      // Rows of RHO without separators; the replayed answers are shown.
      .console_blocks = {concat({coefficient_question("F1", Blank::kRefused),
                                 {pad(f[0], kExpressionWidth)},
                                 matrix_element_question("RHO(1,1) =", Blank::kRefused),
                                 {pad("1.0", kExpressionWidth)},
                                 matrix_element_question("RHO(1,2) =", Blank::kRefused)})},
  };
}

// Holds no state of its own; it ties the suite name to the parameter type.
class ZeroDEigenvalue : public ::testing::TestWithParam<EigenvalueCase> {};

// Runs the driver once and checks main.f, the console and the echo log of that run. The checks are
// EXPECT, so one failure does not hide the others.
TEST_P(ZeroDEigenvalue, WritesTheEigenvalueSetUpEquationsInitialValuesAndOutput) {
  const EigenvalueCase& c = GetParam();
  DriverSandbox sandbox(numbered_catalog());
  // The opening answers have to come before those of the case. The joined session is kept because
  // its echo is compared at the end.
  Session s = zero_d_opening(false).then(c.answers);
  // Both ways give the same answers; only their source differs, and with it the markers expected
  // in main.f.
  const DriverRun run = c.run.fed_by_front_end ? run_replayed(sandbox, s, "#@") : run_typed(sandbox, s);
  const Lines lines = split_lines(run.main_f);
  const Lines console = split_lines(run.console);

  EXPECT_TRUE(contains_block(lines, merged(c.set_up)));
  // Message 12 stops for a pause before message 13 asks about complex eigenvalues, which is why
  // both sessions hold a pause() at that point.
  EXPECT_TRUE(contains_block(console, {shown(12), kPauseLine, shown(13), kYesNo}));
  EXPECT_TRUE(contains_block(lines, merged(c.pdes)));
  // Compared for equality, so a dimension line in the scalar case fails just as a missing one does
  // in the matrix case.
  EXPECT_EQ(any_line_contains(lines, "dimension rho"), c.run.rho_matrix);
  EXPECT_TRUE(contains_block(lines, merged(c.initial_values)));
  EXPECT_TRUE(contains_block(
      lines, merged(concat({{"      lsqfit = .false."},
                            framed(48),
                            {c.run.restart ? "      RESTRT = .TRUE." : "      RESTRT = .FALSE."}}))));
  EXPECT_TRUE(contains_block(lines, merged(c.output)));
  // Just 0 and 1 are accepted here, so the sessions use 1 for a table and 0 to finish.
  EXPECT_TRUE(contains_block(console, {shown(54), integer_prompt("in the range 0 to 1")}));
  EXPECT_EQ(count_lines(lines, merged_line(kGuiMarker)), c.run.gui_markers);
  // The marker belongs between message 9 and the grid line, and only in a fed run. Both branches
  // spell out Lines because a bare braced list cannot stand in a conditional expression.
  EXPECT_TRUE(contains_block(lines, merged(concat({framed(9),
                                                   c.run.fed_by_front_end ? Lines{kGuiMarker} : Lines{},
                                                   {"C", "      xgrid(1) = 0.0"}}))));
  for (const Lines& block : c.console_blocks) EXPECT_TRUE(contains_block(console, block));
  EXPECT_EQ(run.echo, s.echo());
  expect_zero_d_program(sandbox, run);
}

// A new case runs only once it is listed here. gtest requires the names from CaseName() to be
// unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(ZeroD, ZeroDEigenvalue,
                         ::testing::Values(one_equation_with_complex_eigenvalues(),
                                           three_equations_with_real_eigenvalues()),
                         CaseName());

}  // namespace
}  // namespace vasko::testing
