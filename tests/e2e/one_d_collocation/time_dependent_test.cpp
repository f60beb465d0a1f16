// The one-dimensional collocation generator, run end to end:
// time-dependent problems.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/one_d_collocation/one_d_collocation_text.h"

namespace vasko::testing {
namespace {

using namespace one_d_collocation;

// The Session calls follow the order of the prompts, and an answer is matched to its question by
// position alone. Turning on block offers, integrals and restart makes extra questions appear, so
// their answers are spliced into the groups below; leaving one out would hand the later answers to
// the wrong prompts.
TEST(OneDCollocation, TimeDependentOneEquationWithIntegralsBlocksLeastSquaresAndRestart) {
  DriverSandbox sandbox(numbered_catalog());
  OneDDialogue d;
  d.precision = Session().yes_no("y");
  d.nprob = Session().expression("2");
  // The blank name ends the parameter list. Without it the next answer would be read as another
  // parameter name.
  d.parameters = Session().parameter_name("ALPHA").expression("1.5").parameter_name("");
  d.block_offers = Session().yes_no("y");  // offers of level 3 are made
  d.grid = Session().integer("3").expressions({"0.0", "", "1.0"});
  d.problem = Session().time_dependent_problem({.tf = "2.0", .no_update = true, .crank_nicolson = true});
  // With the level 3 offers on, a count above zero is followed by a yes/no offer before the
  // expressions. NINT = 1 takes a block that sets XX, which the integrand then uses; NBINT = 1, on
  // the next line, declines its block and goes straight to Ux.
  d.integrals = Session().integer("1").yes_no("y").fortran_block({"      XX = 2.0"}).expression("U*XX");
  d.integrals.integer("1").yes_no("n").expression("Ux");
  d.coefficients = Session().yes_no("y").fortran_block({"      CC = 1.0"}).expressions({"CC", "Uxx"});
  // The block is declined and U0 given, then LSQFIT and restart are answered. The last answer
  // exists because restart is yes: with a no there, the generator writes GRIDID = .TRUE. by itself
  // and reads no answer for it.
  d.initial_values =
      Session().yes_no("n").expression("sin(pi*x)").yes_no("y").yes_no("y").yes_no("n");  // LSQFIT, restart,
                                                                                          // GRIDID
  d.boundary =
      Session().yes_no("n").expression("U").yes_no("y").fortran_block({"      GR = 1.0"}).expression("U-GR");
  d.output_modification = Session().yes_no("y").fortran_block({"      PP = 2.0"}).expressions({"U*PP", ""});
  d.nsave = Session().integer("4");
  const DriverRun run = run_complete(sandbox, d);

  // A parameter name is padded to six columns in the common line, so the five letters of ALPHA
  // carry one blank. The same string is expected in the main program and in the subprograms
  // compared below.
  const std::string common = "      common/parm8z/ pi,ALPHA ";
  // The index value tells the definitions apart. The integral has kint8z = 1 and the boundary
  // integral -1; the time coefficient C(i,j) has i8z = -(100*i+j), so the single C gets -101,
  // while F gets 1. The integrals belong to the i8z = 0 branch opened by the heading, and the CC
  // block comes after its else, ahead of the coefficients that use it.
  EXPECT_TRUE(same_lines(program_unit(run.main_f, "subroutine pdes8z(yd8z,i8z,j8z,kint8z,x,t,uu8z)"),
                         merged(concat({
                             pde_heading(true, 0, common, {"U"}),
                             framed(138),
                             {pad("      XX = 2.0", 72)},
                             coefficient("INTEGRAL", "kint8z", 1, "yd8z", "U*XX"),
                             framed(142),
                             coefficient("BND. INTEGRAL", "kint8z", -1, "yd8z", "Ux"),
                             {"                          else"},
                             framed(154),
                             {pad("      CC = 1.0", 72)},
                             pde_coefficient_branches(concat({coefficient("C", "i8z", -101, "yd8z", "CC"),
                                                              coefficient("F", "i8z", 1, "yd8z", "Uxx")}),
                                                      {}),
                         }))));
  EXPECT_TRUE(same_lines(program_unit(run.main_f, "function u8z(i8z,x,t0)"),
                         initial_values_unit(true, common, false, 96,
                                             concat({coefficient("U0", "i8z", 1, "u8z", "sin(pi*x)")}))));
  // Only the right end has a block. It is expected before the test on j8z, so GR is set whichever
  // branch is taken. The closing line is told from the inner endif by its smaller indent.
  EXPECT_TRUE(same_lines(
      merged_section(run.main_f, "            if (ifac8z.eq. 2) then", "            endif"),
      merged(concat({
          {"            if (ifac8z.eq. 2) then"},
          framed(165),
          {pad("      GR = 1.0", 72), "                          if (j8z.eq.0) then"},
          coefficient("G", "i8z", 1, "gd8z", "U-GR"),
          {"                          else", "                          endif", "            endif"},
      }))));
  // The accepted block stands before the DEFINE comment, so PP has a value when UPRINT(1) uses it.
  // The blank second answer leaves UXPRINT(1) as it was and writes no line at all.
  EXPECT_TRUE(same_lines(program_unit(run.main_f, "subroutine pmod8z(x,t,uu8z,uprint,uxprint)"),
                         merged(concat({
                             output_modification_heading(true, common, {"U"}),
                             framed(166),
                             {pad("      PP = 2.0", 72), comment("   DEFINE UPRINT(*),UXPRINT(*) HERE:")},
                             element("UPRINT(1) =", "U*PP"),
                             {"      return", "      end"},
                         }))));
  // LSQFIT in capitals is the asked form; a problem that is not asked gets a lower-case lsqfit =
  // .false. instead. Message 97 and the GRIDID value after it follow from the yes to restart.
  EXPECT_TRUE(same_lines(merged_section(run.main_f, "      NINT =          1", "      IPERDC =          0"),
                         merged(concat({
                             {"      NINT =          1"},
                             framed(74),
                             {"      NBINT =          1"},
                             framed(158),
                             {"      LSQFIT = .TRUE."},
                             framed(48),
                             {"      RESTRT = .TRUE."},
                             framed(97),
                             {"      GRIDID = .FALSE."},
                             framed(159),
                             {"      IPERDC =          0"},
                         }))));
  // The default NPROB = 1 stays in the program and the answer 2 is assigned after it. Both must
  // precede the do statement, which takes its upper bound from NPROB.
  EXPECT_TRUE(contains_block(
      run.main_f,
      merged(concat({{"      NPROB = 1"}, assignment("NPROB =", "2"), {"      do 78755 iprob=1,nprob"}}))));

  // NSAVE is asked; a time-dependent program gets no NOUT assignment and no
  // convergence jump.
  EXPECT_TRUE(
      contains_block(run.main_f, concat({framed(53), {pad("      PARAMETER (NSAVE = 4)", 38), common}})));
  EXPECT_FALSE(contains(run.main_f, "NOUT = NSTEPS"));
  EXPECT_FALSE(contains(run.main_f, "SOLUTION SAVED EVERY NOUT ITERATIONS"));
  EXPECT_FALSE(contains(run.main_f, "GO TO 78755"));
  EXPECT_FALSE(contains(run.main_f, "go to 78755"));

  // Level-3 offers are made with their subjects.
  for (const std::string subject : {"the integrals", "the boundary integrals", "these coefficients",
                                    "the initial values", "these variables"}) {
    EXPECT_TRUE(contains_block(run.console, block_offer(subject))) << subject;
  }
  // One offer is made for each end point, so the text occurs twice although the block was taken
  // only at the right end.
  EXPECT_EQ(count_lines(run.console,
                        "   used in the definition of the boundary conditions (at this endpoint only)?"),
            2u);
  EXPECT_TRUE(contains_block(run.console, concat({{kYesNo}, kFortranBlockHeader})));
  EXPECT_TRUE(contains_block(run.console, coefficient_question("INTEGRAL", Blank::kRefused)));
  EXPECT_TRUE(contains_block(run.console, coefficient_question("BND. INTEGRAL", Blank::kRefused)));
  EXPECT_TRUE(contains_block(run.console, coefficient_question("C", Blank::kDefaultToZero)));
}

// Ten unknowns make the row and column numbers two characters wide and select another group of
// messages than one or two unknowns do. The problem is linear with adaptive steps, so no FDIFF
// answer is given.
TEST(OneDCollocation, TimeDependentTenEquationsNameTheTimeCoefficientsInTwoColumns) {
  DriverSandbox sandbox(numbered_catalog());
  OneDDialogue d;
  d.problem = Session().time_dependent_problem({.adaptive = true, .nsteps = "5"});
  d.equations = Session().integer("10");
  for (int k = 1; k <= 10; ++k) d.equations.unknown_name("U" + std::to_string(k));
  d.coefficients = Session().yes_no("n");
  // Each equation asks its ten C entries and then its F, which makes 11 * 10 = 110 answers. The
  // matrix is the identity with 0.5 added at C(2,3), an off-diagonal value that shows whether rows
  // and columns are swapped.
  for (int i = 1; i <= 10; ++i) {
    for (int j = 1; j <= 10; ++j) d.coefficients.expression(i == j ? "1.0" : (i == 2 && j == 3 ? "0.5" : ""));
    d.coefficients.expression("U" + std::to_string(i) + "xx");
  }
  // Ten blank initial values are followed by the answers for LSQFIT and restart. Restart is no, so
  // no GRIDID answer may follow.
  d.initial_values = Session().expressions(Lines(10, "")).yes_no("n").yes_no("n");
  d.boundary = Session();
  for (int e = 1; e <= 2; ++e) {
    for (int k = 1; k <= 10; ++k) d.boundary.expression("U" + std::to_string(k));
  }
  // Two answers for each of the ten unknowns: UPRINT and UXPRINT.
  d.output_modification = Session().expressions(Lines(20, ""));
  d.nsave = Session().integer("2");
  // A table of IVAR = 20, the highest number with ten unknowns, since each has a value and a
  // derivative. The two blanks keep ISET1 and ISET2, the 2 sets ISINC, the blank title keeps the
  // default, and 0 leaves the menu.
  d.menu = Session().integer("1").integer("20").expressions({"", "", "2"}).title("").integer("0");
  const DriverRun run = run_complete(sandbox, d);

  // The second row is built in full, blanks included, because a blank entry is still written as a
  // coefficient. Its indices run from -201 to -210, so the 0.5 must sit at -203.
  Lines second_equation;
  for (int j = 1; j <= 10; ++j) {
    second_equation =
        concat({second_equation, coefficient("C( 2," + right_justified(j, 2) + ")", "i8z", -(200 + j), "yd8z",
                                             j == 2 ? "1.0" : (j == 3 ? "0.5" : ""))});
  }
  EXPECT_TRUE(contains_block(run.main_f,
                             merged(concat({second_equation, coefficient("F2", "i8z", 2, "yd8z", "U2xx")}))));
  EXPECT_TRUE(contains_block(run.main_f, merged(concat({
                                             coefficient("C(10,10)", "i8z", -1010, "yd8z", "1.0"),
                                             coefficient("F10", "i8z", 10, "yd8z", "U10xx"),
                                             {"                else"},
                                         }))));
  EXPECT_TRUE(contains_block(run.main_f, merged(unknown_values("U10", 10))));
  EXPECT_TRUE(contains_block(run.console, coefficient_question("C( 2, 3)", Blank::kDefaultToZero)));
  EXPECT_TRUE(contains_block(run.console, coefficient_question("F10", Blank::kRefused)));
  EXPECT_TRUE(contains_block(run.console, {" U9 =", " U10 ="}));

  // Equation group 3: the messages that depend on NEQN.
  for (int n : {141, 145, 157, 163, 169, 173}) {
    EXPECT_TRUE(contains_block(run.main_f, merged(framed(n)))) << n;
  }
  // These numbers belong to other equation counts or problem kinds: a single time-dependent
  // equation uses 138, 142 and 154, for example, and two equations use 139. Finding one here would
  // mean the wrong group was chosen.
  for (int n : {138, 139, 140, 142, 150, 154, 156, 160, 166, 170, 172}) {
    EXPECT_FALSE(contains(run.main_f, "MSG " + std::to_string(n) + " ")) << n;
  }
  // Without integrals the integral messages are copied but not shown.
  EXPECT_FALSE(contains(run.console, shown(141)));
  EXPECT_FALSE(contains(run.console, shown(145)));
  EXPECT_TRUE(contains(run.console, shown(157)));

  // Adaptive steps of a linear problem: message 20 is copied, not shown.
  EXPECT_TRUE(contains_block(run.main_f, merged(concat({
                                             framed(19),
                                             {"      ADAPT = .TRUE.", "      TOLER(1) = 0.01"},
                                             framed(20),
                                             {"      NOUPDT = .FALSE."},
                                             framed(21),
                                         }))));
  EXPECT_FALSE(contains(run.console, shown(20)));

  // The section runs to the loop's end label. In the generated arithmetic IVAR = 20 gives
  // mod(19,2)+1 = 2 and 19/2+1 = 10, so the table holds the derivative of the tenth unknown.
  EXPECT_TRUE(same_lines(merged_section(run.main_f, "      IVAR =         20", "78756 continue"),
                         merged(table_of_every_second_set(false, 20, ""))));
  EXPECT_TRUE(
      contains_block(run.console, concat({{shown(173)}, integer_question("IVAR", "in the range 1 to 20")})));
  EXPECT_TRUE(contains_block(run.console, concat({{shown(123)},
                                                  expression_question("ISET1", Blank::kDefault),
                                                  expression_question("ISET2", Blank::kDefault),
                                                  expression_question("ISINC", Blank::kDefault)})));
}

// The branches of the time-dependent problem dialogue.
struct TimeDependentCase {
  const char* name;
  TimeDependentProblem problem;
  // True for the linear cases with fixed steps alone. Adaptive steps or a nonlinear problem keep
  // message 20 off the console.
  bool message_20_shown;
};

class OneDCollocationTimeDependent : public ::testing::TestWithParam<TimeDependentCase> {};

TEST_P(OneDCollocationTimeDependent, WritesTheProblemSetUp) {
  const TimeDependentCase& c = GetParam();
  DriverSandbox sandbox(numbered_catalog());
  OneDDialogue d;
  d.problem = Session().time_dependent_problem(c.problem);
  // FDIFF is asked for nonlinear problems only. Adding the answer to a linear case would leave one
  // answer too many and shift the rest of the dialogue.
  if (!c.problem.linear) d.fdiff = Session().yes_no("y");
  d.coefficients = Session().yes_no("n").expressions({"1.0", "Uxx"});  // C and F
  d.initial_values = Session().expression("").yes_no("n").yes_no("n");
  d.nsave = Session().integer("1");
  const DriverRun run = run_complete(sandbox, d);
  // The first and last expected lines also serve as the limits of the section cut from main.f, so
  // the expected text must not be empty.
  const Lines expected = merged(time_dependent_set_up(c.problem, 65));
  EXPECT_TRUE(same_lines(merged_section(run.main_f, expected.front(), expected.back()), expected));
  EXPECT_EQ(contains(run.console, shown(20)), c.message_20_shown);
  EXPECT_FALSE(contains(run.console, shown(23)));
}

// A member left out of the braces keeps the default of TimeDependentProblem. The fixed-step cases
// rely on this by not naming adaptive, and the linear ones by not naming linear.
INSTANTIATE_TEST_SUITE_P(
    OneD, OneDCollocationTimeDependent,
    ::testing::Values(TimeDependentCase{"LinearAdaptive",
                                        {.t0 = "0.5",
                                         .tf = "2.0",
                                         .adaptive = true,
                                         .toler = "0.001",
                                         .nsteps = "20",
                                         .crank_nicolson = true},
                                        false},
                      TimeDependentCase{"LinearFixedStepsWithoutUpdates", {.no_update = true}, true},
                      TimeDependentCase{"LinearFixedStepsWithUpdates", {.no_update = false}, true},
                      TimeDependentCase{"NonlinearFixedSteps", {.linear = false}, false},
                      TimeDependentCase{"NonlinearAdaptive",
                                        {.linear = false, .adaptive = true, .crank_nicolson = true},
                                        false}),
    CaseName());

}  // namespace
}  // namespace vasko::testing
