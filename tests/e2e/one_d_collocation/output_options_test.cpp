// The one-dimensional collocation generator, run end to end: the output
// points and the output menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/one_d_collocation/one_d_collocation_text.h"
#include "tests/support/menu_options.h"

namespace vasko::testing {
namespace {

using namespace one_d_collocation;

// Runs the generator with scripted answers and compares the program text and console output it
// produces for the output points and for the output menu. The output-point rows each replace one
// step of the default dialogue and check the NX parameter, the code that sets the points and the
// questions asked. The menu tests share a single table, menu_options(), which supplies both the
// typed answers and the expected program lines, so the two cannot drift apart. run_every_option()
// plays the whole table in one session, and the section helpers cut the matching part out of
// main.f for the full comparison and for the per-option rows.
struct OutputPointsCase {
  const char* name;
  Session answers;
  std::string parameter;  // the NX line in main.f
  Lines main_program;     // between the IPERDC line and the NSAVE comment
  bool block_read;        // a FORTRAN block is read without a question
};

// Carries no state of its own: it gives the parameterized test a suite name, and each run builds
// its own sandbox and dialogue.
class OneDCollocationOutputPoints : public ::testing::TestWithParam<OutputPointsCase> {};

// The sign of the count picks the path. A positive count asks for XA and XB and lets a library
// call place the points, while zero or a negative count reads a FORTRAN block that sets xout8z
// directly.
TEST_P(OneDCollocationOutputPoints, PositiveCountsAskTheIntervalOthersABlock) {
  const OutputPointsCase& c = GetParam();
  DriverSandbox sandbox(numbered_catalog());
  OneDDialogue d;
  // The other steps keep their defaults, a linear steady-state problem in single precision, which
  // is why the expected call below is tdpx1 without the leading d.
  d.output_points = c.answers;
  const DriverRun run = run_complete(sandbox, d);

  // NSAVE stays 1 because the default dialogue has no answer for the number of saved sets; that
  // step is filled in for time-dependent problems.
  EXPECT_TRUE(
      contains_block(run.main_f, concat({framed(115), {c.parameter, "      PARAMETER (NSAVE = 1)"}})));
  // The first and last lines serve twice, as expected text and as the bounds of the section cut
  // from main.f. They must therefore be lines that the generator writes for each row; IPERDC is 0
  // because the default dialogue answers 0 to the periodicity step.
  const Lines expected = merged(concat(
      {{"      IPERDC =          0"}, c.main_program, {comment("   SOLUTION SAVED EVERY NOUT ITERATIONS")}}));
  // Comparing the whole stretch, not just looking for a block in it, also catches extra lines,
  // such as an assignment to XB when its answer was blank.
  EXPECT_TRUE(same_lines(merged_section(run.main_f, expected.front(), expected.back()), expected));
  // The casts give plain bools, so that one statement can expect the block in some rows and its
  // absence in others. Message 116 has to be followed directly by the block header, with no yes/no
  // question between them.
  EXPECT_EQ(static_cast<bool>(contains_block(run.console, concat({{shown(116)}, kFortranBlockHeader}))),
            c.block_read);
  // The opposite expectation to the one above: a row sees either the block header or the questions
  // for XA and XB, so a run that asked for both would fail.
  EXPECT_EQ(
      static_cast<bool>(contains_block(run.console, concat({{integer_prompt(""), shown(117)},
                                                            expression_question("XA", Blank::kDefault),
                                                            expression_question("XB", Blank::kDefault)}))),
      !c.block_read);
}

// One row for each sign of the count. For 50, XA gets an assignment from its answer 0.25, while
// the blank XB leaves just the default xgrid(nxgrid). For -50 the sign is dropped, so NX is 50,
// and npts8z = nx+1 gives 51 points, xout8z(0) to xout8z(50); the lines of the block are expected
// padded to 72 columns. For 0 the block is empty and npts8z becomes 1.
INSTANTIATE_TEST_SUITE_P(
    OneD, OneDCollocationOutputPoints,
    ::testing::Values(
        OutputPointsCase{.name = "Fifty",
                         .answers = Session().integer("50").expressions({"0.25", ""}),
                         .parameter = "      PARAMETER (NX =         50)",
                         .main_program = concat({framed(117),
                                                 {comment("   defaults for xa,xb"), "      xa = xgrid(1)",
                                                  "      xb = xgrid(nxgrid)",
                                                  comment("   DEFINE XA,XB IMMEDIATELY BELOW:")},
                                                 assignment("XA =", "0.25"),
                                                 {"      call  tdpx1(nx,xa,xb,hx8z,xout8z,npts8z)"}}),
                         .block_read = false},
        OutputPointsCase{
            .name = "MinusFifty",
            .answers = Session().integer("-50").fortran_block({"      xout8z(0) = 0.0",
                                                               "      xout8z(50) = 1.0"}),
            .parameter = "      PARAMETER (NX =         50)",
            .main_program = concat({{"      npts8z = nx+1"},
                                    framed(116),
                                    {pad("      xout8z(0) = 0.0", 72), pad("      xout8z(50) = 1.0", 72)}}),
            .block_read = true},
        OutputPointsCase{.name = "Zero",
                         .answers = Session().integer("0").fortran_block({}),
                         .parameter = "      PARAMETER (NX =          0)",
                         .main_program = concat({{"      npts8z = nx+1"}, framed(116)}),
                         .block_read = true}),
    CaseName());

// Every output option of a time-dependent problem in double precision, one
// row per option in the order of the menu: each option takes the next label
// and its lines follow those of the option before it.
std::vector<MenuOption> menu_options() {
  // Common to both line plots, where these lines stand after the chosen sets or points and before
  // message 126. The order of the rows below matters: the labels 78757 and 78758 are written out
  // in the expected text, so inserting or moving an option that takes a label means renumbering
  // them.
  const Lines range = {comment(" "), "      alow = amin8z(ivar)", "      ahigh = amax8z(ivar)"};
  return {
      // Ux, every second set.
      {.name = "Tabular",
       .answers = Session().integer("1").integer("2").expressions({"", "", "2"}).title("UX TABLE"),
       .program = concat({{comment("   *******TABULAR OUTPUT")},
                          framed(170),
                          table_of_every_second_set(true, 2, "UX TABLE")})},
      {.name = "LinePlotOverX",
       .answers =
           Session().integer("2").integer("1").integer("1").expressions({"1", "", "", "", "1.0"}).title(""),
       .program = concat({{comment("   *******LINE PLOTS")},
                          framed(170),
                          {"      IVAR =          1", comment("   X IS VARIABLE"), "      ics8z = 1"},
                          framed(123),
                          {"      ISET1 = 0", "      ISET2 = NSAVE", "      ISINC = 1"},
                          assignment("ISET1 =", "1"),
                          range,
                          framed(126),
                          {"      UMIN = 0.0", "      UMAX = 0.0"},
                          assignment("UMAX =", "1.0"),
                          framed(59),
                          {
                              "      TITLE = ' ' ",
                              "      call dtdprx(tout8z,nsave,iset1,iset2,isinc)",
                              "      do 78757 is8z=iset1,iset2,isinc",
                              "      call dtdpzp(ics8z,ivar,tout8z,nsave,xout8z,nx,uout,neqn,title,umin",
                              "     &,umax,ix8z,is8z)",
                              "78757 continue",
                          }}),
       .console = concat({integer_question("IVAR", "in the range 1 to 2"),
                          {shown(124), integer_prompt("in the range 1 to 2")}})},
      // Over T at two points.
      {.name = "LinePlotOverT",
       .answers = Session()
                      .integer("2")
                      .integer("1")
                      .integer("2")
                      .integer("2")
                      .expressions({"", "0.25", "0.75", "", ""})
                      .title("U AT TWO POINTS"),
       .program = concat({{comment("   *******LINE PLOTS")},
                          framed(170),
                          {"      IVAR =          1", comment("   T IS VARIABLE"), "      ics8z = 2"},
                          framed(125),
                          {"      NXVALS =          2"},
                          element("XCROSS(1) =", "0.25"),
                          element("XCROSS(2) =", "0.75"),
                          range,
                          framed(126),
                          {"      UMIN = 0.0", "      UMAX = 0.0"},
                          framed(59),
                          {
                              "      TITLE = ' ' ",
                              "      TITLE = '" + pad("U AT TWO POINTS", 40) + "'",
                              "      is8z = 0",
                              "      do 78758 ixv8z=1,nxvals",
                              "      call dtdpzy(xcross(ixv8z),xout8z,nx,ix8z)",
                              "      call dtdpzp(ics8z,ivar,tout8z,nsave,xout8z,nx,uout,neqn,title,umin",
                              "     &,umax,ix8z,is8z)",
                              "78758 continue",
                          }}),
       .console = concat({{shown(125)},
                          integer_question("NXVALS", "in the range 1 to 100"),
                          element_question("XCROSS(1) =", Blank::kRefused),
                          {kRefusedBlankExpression},
                          element_question("XCROSS(2) =", Blank::kRefused)})},
      {.name = "Surface",
       .answers = Session().integer("3").integer("1").expressions({"30.0", "", "", ""}).title("SURFACE"),
       .program = concat({{comment("   *******SURFACE PLOT")},
                          framed(170),
                          {"      IVAR =          1"},
                          framed(127),
                          {"      VLON = 45.0", "      VLAT = 45.0"},
                          assignment("VLAT =", "30.0"),
                          framed(60),
                          {"      UMIN = 0.0", "      UMAX = 0.0"},
                          framed(59),
                          {
                              "      TITLE = ' ' ",
                              "      TITLE = '" + pad("SURFACE", 40) + "'",
                              "      call dtdpzd(xout8z,tout8z,uout,nx,nsave,title,neqn,ivar,vlon,vlat,",
                              "     &umin,umax)",
                          }}),
       .console = concat({{shown(127)},
                          expression_question("VLAT", Blank::kDefault),
                          expression_question("VLON", Blank::kDefault),
                          {shown(60)},
                          expression_question("UMIN", Blank::kDefault),
                          expression_question("UMAX", Blank::kDefault)})},
  };
}

// Marks where the output section of main.f begins. The call belongs to no menu option, so the full
// comparison adds it to the expected text and menu_section() drops it.
const std::string kPostprocessorCall = "      call postpr(tout8z,nsave,xout8z,nx,uout,neqn)";

// The run that answers every option of the table in turn, after an option
// the menu refuses (0..3).
DriverRun run_every_option(const DriverSandbox& sandbox) {
  // Starts from the steady-state defaults, so each step that a time-dependent problem asks
  // differently has to be replaced here; an answer too many or too few would shift the ones after
  // it.
  OneDDialogue d;
  d.precision = Session().yes_no("y");
  d.problem = Session().time_dependent_problem({});
  // A time-dependent problem asks for the factor C before the right-hand side F, hence two
  // expressions where the steady-state default has one.
  d.coefficients = Session().yes_no("n").expressions({"1.0", "Uxx"});
  // The default dialogue leaves this step empty. Here a blank initial value is followed by two
  // yes/no answers, one more than a nonlinear steady-state problem takes.
  d.initial_values = Session().expression("").yes_no("n").yes_no("n");
  d.nsave = Session().integer("5");
  // The 4 comes first so that the refusal is seen before any option has written code. Assigning
  // the step discards its default answer 0, so the answers built from the table must also leave
  // the menu.
  d.menu = Session().integer("4").then(menu_answers(menu_options()));
  return run_complete(sandbox, d);
}

// From the postprocessor's call to the end of the problem loop.
Lines after_the_postprocessor(const DriverRun& run) {
  // Label 78755 closes the loop over problems, so the section holds whatever the options wrote,
  // with both bounding lines included.
  return merged_section(run.main_f, kPostprocessorCall, "78755 continue");
}

// The same from the first option on.
Lines menu_section(const DriverRun& run) {
  // The first line is the postprocessor call. The test for an empty section is needed because
  // begin() + 1 on an empty vector is undefined behaviour; a missing section then shows up as a
  // failed comparison.
  const Lines lines = after_the_postprocessor(run);
  return lines.empty() ? lines : Lines(lines.begin() + 1, lines.end());
}

// Checks the options as one continuous text, which the rows of the suite below check option by
// option. A line between two options, or after the last one, makes the comparison here fail.
TEST(OneDCollocation, EveryOutputOptionOfATimeDependentProblem) {
  DriverSandbox sandbox(numbered_catalog());
  const DriverRun run = run_every_option(sandbox);
  EXPECT_TRUE(same_lines(
      after_the_postprocessor(run),
      concat({merged({kPostprocessorCall}), menu_program(menu_options()), merged({"78755 continue"})})));
  // The refused 4 must bring the range message and then message 170 again, which shows that the
  // menu is asked anew and not left.
  EXPECT_TRUE(contains_block(run.console, {integer_prompt("in the range 0 to 3"),
                                           refused_integer("in the range 0 to 3"), shown(170)}));
}

// One row per option: its lines follow those of the option before it.
INSTANTIATE_TEST_SUITE_P(OneDCollocation, OutputMenuRow,
                         ::testing::ValuesIn(rows_of({menu_options, run_every_option, menu_section})),
                         CaseName());

}  // namespace
}  // namespace vasko::testing
