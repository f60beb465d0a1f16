// The zero-dimensional generator, end to end: time-dependent systems of two
// equations.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/zero_d/zero_d_text.h"

namespace vasko::testing {
namespace {

using namespace zero_d;

// Runs one scripted session for a two-equation time-dependent problem under five combinations of
// step control, linearity, Jacobian and precision. Each TimeCase supplies the settings that
// differ, and the test fills in the rest, plays the session and builds the expected text from the
// same values. The answer for FDIFF must be non-empty exactly when the problem is nonlinear,
// because the session and the expected program both branch on it. Both kinds of output are
// requested, so the checks run from the time settings to the end of the main program.
struct TimeCase {
  const char* name;
  bool dbl;
  TimeDependentProblem problem;  // TF, NSTEPS and Crank-Nicolson are set by the test
  const char* fdiff;             // answer to message 27, "" when it is not asked
  bool message_20_shown;
};

// Adds nothing to the googletest base class; it exists so that TEST_P can read its case through
// GetParam().
class ZeroDTimeDependent : public ::testing::TestWithParam<TimeCase> {};

TEST_P(ZeroDTimeDependent, StepControlCoefficientsOfTheTimeDerivativeAndBothOutputs) {
  const TimeCase& c = GetParam();
  DriverSandbox sandbox(numbered_catalog());
  // Works on a copy because the case is const. The three shared settings must be filled in before
  // the problem is used, since both the answers and the expected set-up are taken from it.
  TimeDependentProblem problem = c.problem;
  problem.tf = "10.0";
  problem.nsteps = "100";
  problem.crank_nicolson = true;
  Session s = zero_d_opening(c.dbl);
  s.expression("").parameter_name("").yes_no("n").time_dependent_problem(problem);
  s.integer("2").unknown_name("U").unknown_name("V");
  // Tests the first character, so an empty string adds no answer. A linear problem is not asked
  // about FDIFF, and an answer given anyway would be taken by the next question.
  if (*c.fdiff) s.yes_no(c.fdiff);
  s.integer("0")  // NINT
      .yes_no("n")
      .expression("1.0")  // C(1,1)
      .expression("")     // C(1,2)
      .expression("-u + v")
      .expression("")     // C(2,1)
      .expression("1.0")  // C(2,2)
      .expression("u - v");
  // Entries are asked only for a nonlinear problem that declines finite differences. Of the five
  // cases, only AdaptiveNonlinearJacobian meets both conditions.
  const bool jacobian = !problem.linear && std::string(c.fdiff) == "n";
  // The entries come after both rows of C and F, not row by row with them. The two blanks leave
  // the derivatives of F2 at their default.
  if (jacobian) s.expressions({"-1.0", "1.0", "", ""});
  s.expression("1.0")       // U0
      .expression("")       // V0
      .yes_no("n");         // no restart
  s.expressions({"", ""});  // UPRINT(1), UPRINT(2)
  s.integer("50");          // NSAVE
  // The table takes a variable and a title; the plot on the next line takes a variable, UMIN, UMAX
  // and a title. After each output the menu comes back, until 0 ends it.
  s.integer("1").integer("2").title("TABLE V");
  s.integer("2").integer("1").expression("-1.0").expression("").title("");
  s.integer("3");  // out of range
  s.integer("0").yes_no("n");
  const DriverRun run = run_typed(sandbox, s);
  const Lines lines = split_lines(run.main_f);
  const Lines console = split_lines(run.console);

  EXPECT_TRUE(contains_block(lines, merged(time_dependent_set_up(problem, 23)))) << c.name;
  // Message 20 is put to the user only for a linear problem with fixed steps. In the other three
  // cases the count must be zero.
  EXPECT_EQ(count_lines(console, shown(20)), c.message_20_shown ? 1u : 0u);
  if (c.message_20_shown) {
    EXPECT_TRUE(contains_block(console, {shown(20), kYesNo, shown(22)}));
  }

  // FDIFF follows the unknown names; only a nonlinear problem asks it.
  const Lines fdiff_lines =
      *c.fdiff ? concat({framed(27),
                         {std::string(c.fdiff) == "y" ? "      FDIFF = .TRUE." : "      FDIFF = .FALSE."}})
               : Lines{"      FDIFF = .FALSE."};
  // FDIFF is always written, but message 27 goes with it only when the question was asked. A
  // linear problem therefore has the bare .FALSE. line between CRANKN and message 28.
  EXPECT_TRUE(contains_block(lines, merged(concat({{"      CRANKN = .TRUE."}, fdiff_lines, framed(28)}))));

  // Equation group 1: message 42 before the coefficients, C(i,1..2) before Fi.
  const Lines coefficients = concat({
      {"                          else"},
      framed(42),
      {"                if (j8z.eq.0) then", "      yd8z = 0.0"},
      coefficient("C(1,1)", "i8z", -101, "yd8z", "1.0"),
      coefficient("C(1,2)", "i8z", -102, "yd8z", ""),
      coefficient("F1", "i8z", 1, "yd8z", "-u + v"),
      coefficient("C(2,1)", "i8z", -201, "yd8z", ""),
      coefficient("C(2,2)", "i8z", -202, "yd8z", "1.0"),
      coefficient("F2", "i8z", 2, "yd8z", "u - v"),
      {"                else"},
  });
  const Lines entries = jacobian_entries("F", 2, kUV, "yd8z", {"-1.0", "1.0", "", ""});
  // Without given entries the else line must be followed at once by endif; otherwise the four
  // Jacobian branches stand between them.
  EXPECT_TRUE(contains_block(
      lines, merged(concat({coefficients, jacobian ? entries : Lines{}, {"                endif"}}))));
  // Compares with the flag instead of expecting true, so the check works both ways: entries must
  // appear when they were typed and must be absent in the other cases.
  EXPECT_EQ(any_line_contains(lines, ".and.j8z.eq."), jacobian);
  EXPECT_TRUE(contains_block(console, concat({coefficient_question("C(1,1)", Blank::kDefaultToZero),
                                              coefficient_question("C(1,2)", Blank::kDefaultToZero),
                                              coefficient_question("F1", Blank::kRefused)})));

  // Initial values of a time-dependent problem, then the restart question.
  EXPECT_TRUE(contains_block(lines, merged(concat({{"      u8z = 0.0"},
                                                   framed(47),
                                                   coefficient("U0", "i8z", 1, "u8z", "1.0"),
                                                   coefficient("V0", "i8z", 2, "u8z", ""),
                                                   {"      return", "      end"}}))));
  // The restart setting follows the integral settings in the main program, although its question
  // comes only after the initial values.
  EXPECT_TRUE(contains_block(
      lines, merged(concat({{"      lsqfit = .false."}, framed(48), {"      RESTRT = .FALSE."}}))));

  // NSAVE is asked into main.f; no NOUT line and no convergence jump.
  EXPECT_TRUE(
      contains_block(lines, concat({kWorkArrayParameters,
                                    framed(53),
                                    {pad("      PARAMETER (NSAVE = 50)", 38), "      common/parm8z/ pi"}})));
  // These lines belong to steady-state problems: here NSAVE is asked for instead, and there is no
  // convergence of a steady solution to wait for.
  EXPECT_FALSE(any_line_contains(lines, "NOUT = NSTEPS"));
  EXPECT_FALSE(any_line_contains(lines, "UNCOMMENT TO POSTPROCESS"));

  // Both outputs, in the order chosen.
  const std::string p = library_prefix(c.dbl);
  // The routine names are built from the prefix for the precision, so one text serves all five
  // cases. The table is written for IVAR = 2 and the plot for IVAR = 1, which keeps the order in
  // which they were chosen. UMIN and UMAX both start at 0.0; the typed -1.0 then replaces UMIN,
  // while the blank leaves UMAX as it is.
  EXPECT_TRUE(contains_block(
      lines, merged(concat({{kPostprocessorCall, "C        *******TABULAR OUTPUT"},
                            framed(56),
                            {"      IVAR =          2"},
                            framed(59),
                            {"      TITLE = ' ' ", "      TITLE = 'TABLE V                                 '",
                             "      call " + p + "1f(tout8z,uout(1,ivar,0),nsave,neqn,title)",
                             "C        *******LINE PLOTS"},
                            framed(56),
                            {"      IVAR =          1", "C        T IS VARIABLE", "      ics8z = 2"},
                            framed(60),
                            {"      UMIN = 0.0", "      UMAX = 0.0"},
                            assignment("UMIN =", "-1.0"),
                            framed(59),
                            {"      TITLE = ' ' ", "      is8z = 0", "      ix8z = 0",
                             "      call " + p + "zp(ics8z,2*ivar-1,tout8z,nsave,xout8z,0,uout,neqn,title,u",
                             "     &min,umax,ix8z,is8z)"},
                            kMainProgramEnd}))));
  EXPECT_TRUE(contains_block(
      console, concat({{shown(53)}, integer_question("NSAVE", "in the range 1 to +INFINITY")})));
  // The menu runs to 2 for a time-dependent problem, where a steady-state one stops at 1. The
  // limit for IVAR is again the number of equations.
  EXPECT_TRUE(contains_block(console, concat({{shown(54), integer_prompt("in the range 0 to 2"), shown(56)},
                                              integer_question("IVAR", "in the range 1 to 2"),
                                              {shown(59)},
                                              title_question("TITLE", Blank::kDefault)})));
  EXPECT_TRUE(contains_block(console, concat({{shown(60)},
                                              expression_question("UMIN", Blank::kDefault),
                                              expression_question("UMAX", Blank::kDefault)})));
  // The refused 3 asks for the number again without showing message 54 a second time, and the 0
  // that follows leads on to message 61.
  EXPECT_TRUE(contains_block(console, {shown(54), integer_prompt("in the range 0 to 2"),
                                       refused_integer("in the range 0 to 2"), shown(61)}));
  EXPECT_EQ(run.echo, s.echo());
  expect_zero_d_program(sandbox, run);
}

// googletest needs the case names to be unique within the suite and made of letters, digits or
// underscores, because they become part of the test names.
INSTANTIATE_TEST_SUITE_P(
    ZeroD, ZeroDTimeDependent,
    ::testing::Values(
        // Message 20 goes into the program only; NOUPDT stays false.
        TimeCase{"AdaptiveLinear", false, {.linear = true, .adaptive = true, .toler = "0.001"}, "", false},
        TimeCase{"FixedStepsLinearNoUpdate", false, {.linear = true, .no_update = true}, "", true},
        TimeCase{"FixedStepsLinearUpdate", false, {.linear = true, .no_update = false}, "", true},
        TimeCase{"FixedStepsNonlinearFiniteDifferences", false, {.linear = false}, "y", false},
        // In double precision.
        TimeCase{"AdaptiveNonlinearJacobian",
                 true,
                 {.linear = false, .adaptive = true, .toler = "0.001"},
                 "n",
                 false}),
    CaseName());

}  // namespace
}  // namespace vasko::testing
