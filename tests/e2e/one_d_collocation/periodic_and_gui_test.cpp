// The one-dimensional collocation generator, run end to end: periodic
// boundary conditions, and the markers of answers from a front end.
#include <gtest/gtest.h>

#include "tests/e2e/one_d_collocation/one_d_collocation_text.h"

namespace vasko::testing {
namespace {

using namespace one_d_collocation;

// Feeds the generator answers as a front end would, after the "#@" switch, and checks where the
// GUI marker lines land in main.f. The first test covers periodic boundary conditions, which
// replace the boundary questions by two pauses. The other two cover a time-dependent and an
// eigenvalue problem, and follow the markers through the grid, integrals, coefficients, initial
// values and boundary conditions. Each test overrides just the dialogue steps its problem type
// asks differently, runs the session to the end and compares sections of the program; places where
// no marker belongs are checked as well.
TEST(OneDCollocation, PeriodicConditionsPauseAtEachEndPointAndWriteOnlyDefaultMarkers) {
  DriverSandbox sandbox(numbered_catalog());
  OneDDialogue d;
  // A front end feeds the answers: GUI markers.
  d.opening = Session().script_switch("#@").yes_no("n").integer("1").integer("2");
  // The n makes the problem nonlinear, which brings one more question, for NSTEPS; the blank
  // answer keeps its default.
  d.problem = Session().integer("1").yes_no("n").expression("");
  d.equations = Session().integer("2").unknown_name("U").unknown_name("V");
  d.fdiff = Session().yes_no("n");
  d.coefficients = Session().yes_no("n").expressions({"Uxx", "Vxx"});
  // Twelve blanks: 2 equations times 2 unknowns times 3 entries each, for the value and the first
  // and second derivatives. They are asked because FDIFF was answered with n.
  d.jacobian = Session().expressions(Lines(12, ""));
  d.initial_values = Session().expressions({"", ""}).yes_no("n");
  // One pause for each end point, taken in place of the questions for G1 and G2.
  d.periodicity = Session().integer("1").pause("(pause 1)").pause("(pause 2)");
  // Must be emptied: the default answers for G would otherwise be read by the output modification
  // step that comes next.
  d.boundary = Session();
  // Two answers for each of the two unknowns, one for UPRINT and one for UXPRINT.
  d.output_modification = Session().expressions({"", "", "", ""});
  const DriverRun run = run_complete(sandbox, d);

  const Lines periodic = {comment("   PERIODIC BOUNDARY CONDITIONS SET (SEE IPERDC)")};
  // Eight blanks for the Jacobian entries of one end point: 2 conditions times 2 unknowns times
  // the value and first derivative. They were never asked, yet end_point() still needs a place for
  // each.
  const Lines unasked(8, "");
  // The section starts at the default gd8z line and runs to the end of the routine, so it covers
  // both end points with their unanswered conditions.
  EXPECT_TRUE(same_lines(merged_section(run.main_f, "      if (j8z.eq.0) gd8z = 0.0", "      end"),
                         merged(concat({
                             {"      if (j8z.eq.0) gd8z = 0.0"},
                             framed(161),
                             end_point(1, {"", ""}, unasked, periodic),
                             end_point(2, {"", ""}, unasked, periodic),
                             {"      return", "      end"},
                         }))));
  // The periodicity answer itself does get a marker, directly before the line that sets IPERDC to
  // 1.
  EXPECT_TRUE(
      contains_block(run.main_f, merged(concat({framed(159), {kGuiMarker, "      IPERDC =          1"}}))));

  // The same three lines are expected twice below, once after the message of each end point, and
  // message 167 of the next step must follow directly.
  const Lines notice = {"", "   IPERDC = 1, so periodic boundary conditions set automatically", kPauseLine};
  EXPECT_TRUE(contains_block(run.console,
                             concat({{shown(161), shown(164)}, notice, {shown(165)}, notice, {shown(167)}})));
  // The blanks in the program text cannot tell an unasked question from one answered with a blank,
  // so the console is searched for the questions themselves.
  EXPECT_FALSE(contains(run.console, " G1 ="));
  EXPECT_FALSE(contains(run.console, "G1.U"));
  // The pause lines are read from the console and never logged.
  EXPECT_FALSE(contains(run.echo, "pause"));
  // The periodicity answer 1 is followed at once by the first blank answer of the output
  // modification, with no trace of the two pauses between them.
  EXPECT_TRUE(contains_block(run.echo, {pad("1", kLineWidth), pad("", kExpressionWidth)}));
}

TEST(OneDCollocation, GuiMarkersStandBeforeTheAnswersCopiedIntoTheProgram) {
  DriverSandbox sandbox(numbered_catalog());
  OneDDialogue d;
  // No vasko.in: the console goes on, GUI markers on.
  d.opening = Session().script_switch("#@").yes_no("n").integer("1").integer("2");
  // Three grid lines give a first, a middle and a last one, which the program writes in different
  // ways: the last is addressed as XGRID(NXGRID).
  d.grid = Session().integer("3").expressions({"0.0", "0.5", "1.0"});
  d.problem = Session().time_dependent_problem({.no_update = true});
  // Two integrals and then one boundary integral, so that both kinds appear in pdes8z.
  d.integrals = Session().integer("2").expressions({"U", "Ux"}).integer("1").expression("U");
  d.coefficients = Session().yes_no("n").expressions({"1.0", "Uxx"});
  d.initial_values = Session().expression("").yes_no("n").yes_no("n");
  d.boundary = Session().expressions({"U", "U"});
  d.nsave = Session().integer("1");
  const DriverRun run = run_complete(sandbox, d);

  EXPECT_TRUE(contains_block(run.main_f, concat({framed("NXGRID = number of X-grid lines"),
                                                 {kGuiMarker, pad("      PARAMETER (NXGRID = 3)", 38)}})));
  // A marker is expected before the first and the last grid line but not before the middle one.
  // LSQFIT, RESTRT and GRIDID have none either, while IPERDC has one even though it keeps the
  // value 0.
  EXPECT_TRUE(
      same_lines(merged_section(run.main_f, "      do 78755 iprob=1,nprob", "      IPERDC =          0"),
                 merged(concat({
                     {"      do 78755 iprob=1,nprob"},
                     framed(135),
                     {kGuiMarker},
                     framed(136),
                     {"      call  tdpwx(xgrid,nxgrid,0)", comment("   XGRID DEFINED"), kGuiMarker},
                     assignment("XGRID(1) =", "0.0"),
                     element("XGRID(2) =", "0.5"),
                     {kGuiMarker},
                     assignment("XGRID(NXGRID) =", "1.0"),
                     {"      call  tdpwx(xgrid,nxgrid,1)"},
                     time_dependent_set_up({.no_update = true}, 65, true),
                     {"      FDIFF = .FALSE."},
                     integral_counts(2, 1, true),
                     framed(158),
                     {"      LSQFIT = .FALSE."},
                     framed(48),
                     {
                         "      RESTRT = .FALSE.",
                         comment("GRIDID = .FALSE. IF FINITE ELEMENT GRID CHANGES BETWEEN DUMP, RESTART"),
                         "      GRIDID = .TRUE.",
                     },
                     framed(159),
                     {kGuiMarker, "      IPERDC =          0"},
                 }))));
  // Integrals are selected by a positive kint8z, 1 and 2 here, and the boundary integral by -1.
  // The two integrals carry markers and the boundary integral does not. In the branch for the
  // equation, i8z = -101 selects C and i8z = 1 selects F.
  EXPECT_TRUE(same_lines(merged_section(run.main_f, "      yd8z = 0.0", "                else"),
                         merged(concat({
                             {"      yd8z = 0.0"},
                             framed(138),
                             {kGuiMarker},
                             coefficient("INTEGRAL1", "kint8z", 1, "yd8z", "U"),
                             {kGuiMarker},
                             coefficient("INTEGRAL2", "kint8z", 2, "yd8z", "Ux"),
                             framed(142),
                             coefficient("BND. INTEGRAL", "kint8z", -1, "yd8z", "U"),
                             {"                          else"},
                             framed(154),
                             {"                if (j8z.eq.0) then", "      yd8z = 0.0", kGuiMarker},
                             coefficient("C", "i8z", -101, "yd8z", "1.0"),
                             {kGuiMarker},
                             coefficient("F", "i8z", 1, "yd8z", "Uxx"),
                             {"                else"},
                         }))));
  // The initial value has a marker although its answer was blank.
  EXPECT_TRUE(contains_block(
      run.main_f,
      merged(
          concat({{"      u8z = 0.0"}, framed(96), {kGuiMarker}, coefficient("U0", "i8z", 1, "u8z", "")}))));
  // The end points have consecutive messages: 163 + e is 164 for the first and 165 for the second.
  for (int e = 1; e <= 2; ++e) {
    EXPECT_TRUE(contains_block(run.main_f,
                               merged(concat({framed(163 + e),
                                              {"                          if (j8z.eq.0) then", kGuiMarker},
                                              coefficient("G", "i8z", 1, "gd8z", "U")}))));
  }
  const Lines pmod = program_unit(run.main_f, "subroutine pmod8z(x,t,uu8z,uprint,uxprint)");
  // Without this check the count below would also be zero for an empty unit, and the test would
  // pass without having looked at pmod8z.
  ASSERT_FALSE(pmod.empty());
  EXPECT_EQ(count_lines(pmod, merged_line(kGuiMarker)), 0u);
  // "#@" switches to the script, which does not exist; it is not logged.
  EXPECT_EQ(split_lines(run.echo).front(), "n  ");
}

// Of the two coefficient answers, F comes before RHO, the reverse of the time-dependent order
// where the factor C is asked first. Markers are expected at EV0R, F and RHO, but none before U0.
TEST(OneDCollocation, EigenvalueGuiMarkersStandBeforeEv0rAndRhoButNotBeforeInitialValues) {
  DriverSandbox sandbox(numbered_catalog());
  OneDDialogue d;
  d.opening = Session().script_switch("#@").yes_no("n").integer("1").integer("2");
  // After the n two expressions are asked, both left blank here; the replay test answers y at this
  // point and gives three.
  d.problem = Session().integer("3").pause().yes_no("n").expressions({"", ""});
  d.coefficients = Session().yes_no("n").expressions({"Uxx", "1.0"});
  d.initial_values = Session().expression("").yes_no("n");
  const DriverRun run = run_complete(sandbox, d);

  EXPECT_TRUE(
      contains_block(run.main_f, merged(concat({framed(14), {"      EV0R = 0.0", kGuiMarker}, framed(16)}))));
  EXPECT_TRUE(contains_block(run.main_f, merged(concat({
                                             {kGuiMarker},
                                             coefficient("F", "i8z", 1, "yd8z", "Uxx"),
                                             {kGuiMarker, marker("RHO")},
                                             assignment("RHO =", "1.0"),
                                         }))));
  // An eigenvalue problem starts from the library function tdpxx, not from 0.0. Message 94 is
  // followed directly by the entry for U0, where the time-dependent program has a marker after
  // message 96.
  EXPECT_TRUE(contains_block(
      run.main_f,
      merged(concat({{"      u8z =  tdpxx()"}, framed(94), coefficient("U0", "i8z", 1, "u8z", "")}))));
}

}  // namespace
}  // namespace vasko::testing
