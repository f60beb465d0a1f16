// The two-dimensional Galerkin generator, run end to end: one whole program
// on a grid of X and Y lines, main.f and the console line by line.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/galerkin_2d/galerkin_2d_text.h"

namespace vasko::testing {
namespace {

using namespace galerkin_2d;

// Feeds one scripted dialogue to the generator and compares both results, the Fortran program and
// the console transcript, with expected text in full. The answers are grouped by topic in a
// Dialogue, joined into one session and run once in a sandbox. Two answers are refused on purpose,
// and several blanks check that a default is kept. The same answers must therefore show up twice:
// as assignments or coefficients in main.f, and as the sequence of questions on the console. A
// change to an answer usually needs a matching change in both expected texts.
TEST(TwoDGalerkin, GridOfXAndYLinesWritesTheWholeProgram) {
  // The expected texts refer to catalog messages by number, through framed(n) for main.f and
  // shown(n) for the console.
  DriverSandbox sandbox(numbered_catalog());
  // Parts not assigned below, such as problem, fdiff, initial_values and nsave, keep what Dialogue
  // itself supplies. The expected text shows the outcome: a steady-state set-up with NSTEPS = 1.
  Dialogue d;
  // One parameter is defined as BETA = 0.5; the blank name then ends the list. BETA is used again
  // below in F and in the condition on arc -3, so those expressions depend on this line.
  d.parameters = Session().parameter_name("BETA").expression("0.5").parameter_name("");
  // The answers run in question order: INTRI = 1, NXGRID = 2 and the two X ends, NYGRID = 3 and
  // the three Y lines, then IXARC(1), IXARC(2), IYARC(1) and IYARC(2). The count given for each
  // direction decides how many grid expressions must follow it, so the two have to be changed
  // together.
  d.region = Session()
                 .integer("1")
                 .integer("2")
                 .expressions({"0.0", "2.0"})  // no interior line
                 .integer("3")
                 .expressions({"0.0", "", "1.0"})  // YGRID(2) kept
                 .expressions({"-1", "-2", "-3", "1"});
  // At least 4 x (2-1) x (3-1) triangles; 7 is refused.
  d.density = Session().integer("7").integer("8").expression("").yes_no("n").expression("");
  // IDEG 0 is refused after its assignment.
  d.solver = Session().integer("1").integer("0").integer("2");
  // The "n" declines the block offered for the coefficients; the three expressions then answer F,
  // A and B one by one.
  d.coefficients = Session().yes_no("n").expressions({"BETA", "Ux", "Uy"});
  // Each "y" opens one more arc, given as its number and its FB expression, and the final "n"
  // closes the list. IARC is asked in the range -INFINITY to -1, so only negative arcs fit here;
  // -1 and -3 both occur in the region above.
  d.fixed_arcs = Session()
                     .yes_no("y")
                     .integer("-1")
                     .expression("U")
                     .yes_no("y")
                     .integer("-3")
                     .expression("U-BETA")
                     .yes_no("n");
  // With "n" no GB is asked for, yet the program still gets its model branch for a positive arc,
  // with a blank GB.
  d.free_arcs = Session().yes_no("n");
  // NX = 4 and NY = 2, followed by XA, XB, YA and YB. Only XB is answered, so it is the only bound
  // with an added assignment, XB = 2.0; the blanks keep the other three.
  d.output_points = Session().integer("4").integer("2").expressions({"", "2.0", "", ""});
  // Option 1 asks for one table titled "U TABLE"; the 0 then leaves the menu, which is shown again
  // after each output.
  d.menu = tabular_option("1", Session(), "U TABLE").integer("0");
  const Session session = d.session();
  // A single run supplies both main.f and the console, so the two comparisons below describe the
  // same session.
  const DriverRun run = run_complete(sandbox, session);

  // This flag goes to the program head, the declarations, the grid calls and the subprogram
  // headings alike, so the expected parts cannot disagree about it.
  const bool dbl = false;
  // Needed separately only for xy8z, which is spelled out by hand below.
  const std::string implicit = implicit_statement(dbl);
  // BETA joins pi in the common block, which is expected in the parameter part and in the headings
  // of the subprograms that receive this string. The coefficient F and the fixed condition U-BETA
  // rely on it there; xy8z is expected without it.
  const std::string common = "      common/parm8z/ pi,BETA  ";
  // The order is fixed: parameter statements, main program, subprograms, with only the last two
  // passed through merged(). The refusals leave different traces. NTF appears once, as 8, because
  // 7 was turned down before anything was written; IDEG appears as 0 and then 2, and the later
  // assignment takes effect when the program runs. Both grid_lines calls have an empty interior
  // list: X has no interior line, and the blank for YGRID(2) adds no assignment. The table uses
  // label 78756 for its loop and for the closing continue.
  const Lines expected = concat({
      program_head(dbl),
      {"      parameter (nv0=0,nt0=0,npgrid=0,nqgrid=0)"},
      count_parameter("NXGRID", "number of X-grid lines", 2),
      count_parameter("NYGRID", "number of Y-grid lines", 3),
      framed(25),
      {parameter("NEQN", 1)},
      kWorkArrayParameters,
      {"      PARAMETER (NXP8Z=101,NYP8Z=101,KDEG8Z=1,NBPT8Z=51)"},
      framed(252),
      {parameter("NX", 4), parameter("NY", 2), "      PARAMETER (NSAVE = 1)", common},
      // The main program.
      merged(concat({
          declarations(dbl),
          loop_and_parameters({{"BETA", "0.5"}}),
          triangulation_option(1),
          framed(176),
          grid_calls(dbl, "x", "y", 0),
          grid_lines("X", "0.0", {}, "2.0"),
          grid_lines("Y", "0.0", {}, "1.0"),
          grid_calls(dbl, "x", "y", 1),
          framed(177),
          element("IXARC(1) =", "-1"),
          element("IXARC(2) =", "-2"),
          element("IYARC(1) =", "-3"),
          element("IYARC(2) =", "1"),
          framed(189),
          {"      NTF =          8"},
          framed(193),
          {"      ISOLVE =          1"},
          framed(194),
          {"      IDEG =          0", "      IDEG =          2"},
          kSteadyStateHead,
          {comment("   Number of Newton iterations"), "      NSTEPS = 1"},
          framed(200),
          {"      SYMM = .TRUE.", "      FDIFF = .FALSE."},
          integral_counts(0, 0),
          {"      ndel = 0", "      RESTRT = .FALSE.", "      GRIDID = .TRUE."},
          output_rectangle(dbl, "xgrid", "ygrid", assignment("XB =", "2.0")),
          {comment("   SOLUTION SAVED EVERY NOUT ITERATIONS"), "      NOUT = NSTEPS"},
          solver_call(dbl, false),
          postprocessor_call(dbl),
          {comment("   *******TABULAR OUTPUT")},
          output_variable(256, 1),
          kAllSavedSets,
          title_lines("U TABLE"),
          saved_set_loop(dbl, 78756),
          {"      call  tdpr(xout8z,yout8z,uout(0,0,ivara8z,ivarb8z,is8z),npts8z,inr",
           "     &g8z,title,tout8z(is8z))", "78756 continue"},
          kMainProgramEnd,
      })),
      // The subprograms.
      merged(concat({
          identity_transformation(dbl),
          {kBlanks, kBlanks, "      subroutine xy8z(i8z,iarc8z,s,x,y,s0,sf)", implicit, "      x = 0.0",
           "      y = 0.0", "      return", "      end"},
          density_routine(dbl, common, "", false, ""),
          {kBlanks, kBlanks},
          pde_heading(dbl, 0, common, {"U"}),
          default_integrals(0),
          {"                          else"},
          framed(223),
          pde_coefficient_branches(coefficients_of(1, 1, "BETA", "Ux", "Uy"), {}),
          initial_value_heading(dbl, common, false),
          {"      return", "      end"},
          fixed_conditions_heading(dbl, common),
          fixed_arc(-1, 0, coefficient("FB", "i8z", 1, "fb8z", "U")),
          fixed_arc(-3, 0, coefficient("FB", "i8z", 1, "fb8z", "U-BETA")),
          {"      return", "      end"},
          free_conditions_heading(dbl, common, {"U"}),
          model_arc("POSITIVE", 243, free_branches(coefficient("GB", "i8z", 1, "gd8z", ""), {})),
          {"      return", "      end"},
          output_modification_heading(dbl, common, {"U"}, 0),
          {"      return", "      end"},
          dummy_routine_and_postpr(dbl, common),
      })),
  });
  // The whole file is compared, so an unexpected extra line fails as well as a missing one.
  EXPECT_TRUE(same_lines(split_lines(run.main_f), expected));

  // Used directly for the value of BETA, whose question follows the parameter name and is not
  // built by expression_question.
  const std::string bar = kExpressionBar;
  // The Blank argument records what an empty answer would do at each question: refused for grid
  // ends and arc numbers, a default for YGRID(2), zero for F, A, B and FB. No XGRID(2) question
  // may appear, since two X lines leave no interior. The refused 7 lies outside the range of NTF,
  // while the refused 0 lies inside -4 to 4, so IDEG needs its own message listing the offered
  // values before the full question returns.
  EXPECT_TRUE(same_lines(
      split_lines(run.console),
      concat({
          {shown(1), kYesNo, shown(4), integer_prompt("in the range 0 to 3"), shown(6),
           integer_prompt("in the range 1 to 2")},
          {shown(7), kYesNo, shown(8)},
          expression_question("NPROB", Blank::kDefault),
          {shown(174), kParameterNameQuestion, "  BETA   =", bar, kParameterNameQuestion},
          {shown(10), kYesNo, shown(175)},
          integer_question("INTRI", "in the range 1 to 3"),
          {shown(176)},
          integer_question("NXGRID", "in the range 2 to +INFINITY"),
          expression_question("XGRID(1)", Blank::kRefused),
          expression_question("XGRID(NXGRID)", Blank::kRefused),
          integer_question("NYGRID", "in the range 2 to +INFINITY"),
          expression_question("YGRID(1)", Blank::kRefused),
          element_question("YGRID(2) =", Blank::kDefault),
          expression_question("YGRID(NYGRID)", Blank::kRefused),
          {shown(177)},
          element_question("IXARC(1) =", Blank::kRefused),
          element_question("IXARC(2) =", Blank::kRefused),
          element_question("IYARC(1) =", Blank::kRefused),
          element_question("IYARC(2) =", Blank::kRefused),
          {shown(189)},
          integer_question("NTF", "in the range 8 to +INFINITY"),
          {refused_integer("in the range 8 to +INFINITY"), shown(190)},
          expression_question("TRIDEN", Blank::kDefault),
          {shown(191), kYesNo, shown(192)},
          expression_question("SHAPE", Blank::kDefault),
          {shown(193)},
          integer_question("ISOLVE", "in the range 1 to 4"),
          {shown(194)},
          integer_question("IDEG", "in the range -4 to 4"),
          {"|---- Illegal input",
           "|---- 0 is not offered here: the values offered are -4, -3, -2, -1, 1, 2, 3 and 4"},
          integer_question("IDEG", "in the range -4 to 4"),
          {shown(11), integer_prompt("in the range 1 to 3"), shown(18), kYesNo, shown(25)},
          integer_question("NEQN", "in the range 1 to 99"),
          {shown(195), " U1 =", shown(200), kYesNo, shown(28)},
          integer_question("NINT", "in the range 0 to 20"),
          {shown(74)},
          integer_question("NBINT", "in the range 0 to 20"),
          {shown(216), kYesNo, shown(223)},
          block_offer("these coefficients"),
          coefficient_question("F", Blank::kDefaultToZero),
          coefficient_question("A", Blank::kDefaultToZero),
          coefficient_question("B", Blank::kDefaultToZero),
          {shown(234), kYesNo, shown(235)},
          integer_question("IARC", "in the range -INFINITY to -1"),
          {shown(236)},
          coefficient_question("FB", Blank::kDefaultToZero),
          {shown(240), kYesNo, shown(235)},
          integer_question("IARC", "in the range -INFINITY to -1"),
          {shown(236)},
          coefficient_question("FB", Blank::kDefaultToZero),
          {shown(240), kYesNo, shown(241), kYesNo, shown(248), "      Replace U for postprocessing?"},
          element_question("UPRINT(1) =", Blank::kDefault),
          {"      Replace A for postprocessing?"},
          element_question("APRINT(1) =", Blank::kDefault),
          {"      Replace B for postprocessing?"},
          element_question("BPRINT(1) =", Blank::kDefault),
          {shown(252)},
          integer_question("NX", "in the range 1 to +INFINITY"),
          integer_question("NY", "in the range 0 to +INFINITY"),
          {shown(254)},
          expression_question("XA", Blank::kDefault),
          expression_question("XB", Blank::kDefault),
          expression_question("YA", Blank::kDefault),
          expression_question("YB", Blank::kDefault),
          {shown(255), integer_prompt("in the range 0 to 5"), shown(256)},
          integer_question("IVAR", "in the range 1 to 3"),
          {shown(59)},
          title_question("TITLE", Blank::kDefault),
          {shown(255), integer_prompt("in the range 0 to 5")},
          {shown(61), kYesNo, shown(128), kYesNo, shown(411)},
      })));
}

}  // namespace
}  // namespace vasko::testing
