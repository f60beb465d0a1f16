// The two-dimensional Galerkin generator, run end to end: the output points
// and the output menu.
#include <gtest/gtest.h>

#include <vector>

#include "tests/e2e/galerkin_2d/galerkin_2d_text.h"
#include "tests/support/menu_options.h"

namespace vasko::testing {
namespace {

using namespace galerkin_2d;

// NY = 0: the user computes the output points in a block, and only tables
// are offered.
TEST(TwoDGalerkin, UsersOwnOutputPointsOfferOnlyTables) {
  DriverSandbox sandbox(numbered_catalog());
  Dialogue d;
  // NX = 3 and NY = 0. The Fortran block takes the place of the four blanks that the default
  // dialogue gives after the two counts.
  d.output_points = Session().integer("3").integer("0").fortran_block(
      {"      xout8z(0,0) = 0.0", "      yout8z(0,0) = 0.0"});
  // The 2 is there to be refused, as the menu accepts only 0 and 1 here. tabular_option() then
  // starts with its own menu number, and 0 leaves the menu.
  d.menu = Session().integer("2").then(tabular_option("1", Session(), "")).integer("0");
  const DriverRun run = run_complete(sandbox, d.session());
  EXPECT_TRUE(contains_block(run.main_f, concat({framed(252), {parameter("NX", 3), parameter("NY", 0)}})));
  // With NY = 0 the points form a single list counted from 0, so NX = 3 gives npts8z = 4. The
  // user's lines must stand after message 253 and before the comment on saving the solution.
  EXPECT_TRUE(
      contains_block(run.main_f, merged(concat({{"      GRIDID = .TRUE.", "      npts8z = nx+1"},
                                                framed(253),
                                                {"      xout8z(0,0) = 0.0", "      yout8z(0,0) = 0.0",
                                                 comment("   SOLUTION SAVED EVERY NOUT ITERATIONS")}}))));
  // The name must be absent from the whole program, not only from the place where the user's block
  // stands.
  EXPECT_FALSE(contains(run.main_f, "tdpx2"));
  // The refusal shows that the upper bound of the menu really is 1, and message 256 that the
  // second answer was taken as the table.
  EXPECT_TRUE(contains_block(run.console, concat({{shown(253)},
                                                  kFortranBlockHeader,
                                                  {shown(255), integer_prompt("in the range 0 to 1"),
                                                   refused_integer("in the range 0 to 1"), shown(256)}})));
}

// Every output option once, in a time-dependent system of two equations,
// one row per option in the order of the menu: each option takes the next
// labels, the cross-sections two (the inner loop the smaller), and its lines
// follow those of the option before it.
std::vector<MenuOption> menu_options() {
  // Must agree with run_every_option(), which keeps the default "no" in the precision step.
  const bool dbl = false;
  // Three blanks for ISET1, ISET2 and ISINC, which keep the defaults spelled out in saved_sets.
  const Session iset = repeated("", 3);
  // A count followed by that many values: two lines of constant Y, at 0.25 and 0.75. The count and
  // the number of values must agree, or the next question would receive a coordinate.
  const Session along_x = Session().integer("2").expressions({"0.25", "0.75"});
  const Session along_y = Session().integer("1").expression("0.5");
  // Against T both coordinates are held, so there are two counts, each with its value: NXVALS and
  // XCROSS(1) first, then NYVALS and YCROSS(1).
  const Session against_t = Session().integer("1").expression("0.5").integer("1").expression("0.5");
  // A time-dependent problem counts its saved sets from 0, while the steady one in kAllSavedSets
  // starts at 1 and asks nothing.
  const Lines saved_sets =
      concat({framed(123), {"      ISET1 = 0", "      ISET2 = NSAVE", "      ISINC = 1"}});
  // Shared by the options that plot a single IVAR. The vector field has two variables and spells
  // out its own magnitudes instead.
  const Lines range = {comment(" "), "      alow = amin8z(ivar)", "      ahigh = amax8z(ivar)"};
  // Message 126 belongs to the surface and the cross-sections. The contour plot has the same two
  // settings under message 261, so it does not use these lines.
  const Lines plot_range = concat({framed(126), {"      UMIN = 0.0", "      UMAX = 0.0"}});
  // Fixed-form Fortran ends a statement line at column 72, which cuts the name uout after its
  // third letter. The & in column 6 continues it, so the break must stay exactly here.
  const Lines cross_section_call = {
      "      call  tdplp(ics8z,ivar,tout8z,nsave,xout8z,yout8z,inrg8z,nx,ny,uou",
      "     &t,neqn,title,umin,umax,ix8z,jy8z,is8z)"};
  const Lines cross_section_head = {comment("   *******1D CROSS-SECTION PLOTS")};
  // The order of the rows matters, because the labels run on from one to the next. Five options
  // take one label and three cross-sections take two, which makes 5 + 3*2 = 11 labels, 78756 to
  // 78766. In a cross-section the outer loop ends on the larger label, as in 78760 inside 78761. A
  // new or moved row shifts the labels of all rows after it. IVAR is split as mod(ivar-1,3)+1 and
  // (ivar-1)/3+1, so 2 is the second quantity of U and 4 the first of V.
  return {
      {.name = "Tabular",
       .answers = tabular_option("2", iset, "A OF U"),
       .program = concat({{comment("   *******TABULAR OUTPUT")},
                          output_variable(257, 2),
                          saved_sets,
                          title_lines("A OF U"),
                          saved_set_loop(dbl, 78756),
                          {"      call  tdpr(xout8z,yout8z,uout(0,0,ivara8z,ivarb8z,is8z),npts8z,inr",
                           "     &g8z,title,tout8z(is8z))", "78756 continue"}})},
      {.name = "Surface",
       .answers = surface_option("1", iset, "30.0"),
       .program = concat({{comment("   *******SURFACE PLOT")},
                          output_variable(257, 1),
                          saved_sets,
                          framed(127),
                          {"      VLON = 45.0", "      VLAT = 45.0"},
                          assignment("VLAT =", "30.0"),
                          range,
                          plot_range,
                          title_lines(""),
                          saved_set_loop(dbl, 78757),
                          {"      call  tdpld(xout8z,yout8z,uout(0,0,ivara8z,ivarb8z,is8z),nx,ny,inr",
                           "     &g8z,title,vlon,vlat,umin,umax,tout8z(is8z))", "78757 continue"}}),
       .console = concat({{shown(127)},
                          expression_question("VLAT", Blank::kDefault),
                          expression_question("VLON", Blank::kDefault),
                          {shown(126)}})},
      {.name = "Contour",
       .answers = contour_option("4", iset, "y", "n"),
       .program = concat({{comment("   *******CONTOUR PLOT")},
                          output_variable(257, 4),
                          saved_sets,
                          framed(260),
                          {"      NODIST = .TRUE."},
                          range,
                          framed(261),
                          {"      UMIN = 0.0", "      UMAX = 0.0"},
                          framed(262),
                          {"      FILLIN = .FALSE."},
                          title_lines(""),
                          saved_set_loop(dbl, 78758),
                          {"      call  tdplg(uout(0,0,ivara8z,ivarb8z,is8z),nx,ny,xa,ya,hx8z,hy8z,i",
                           "     &nrg8z,xbd8z,ybd8z,nbd8z,title,umin,umax,nodist,fillin,tout8z(is8z)",
                           "     &)", "78758 continue"}})},
      {.name = "VectorField",
       .answers = vector_option("2", "3", iset),
       .program = concat({{comment("   *******VECTOR FIELD PLOT")},
                          framed(264),
                          {"      IVARX =          2", "      IVARY =          3",
                           "      ivarxa8z = mod(ivarx-1,3)+1", "      ivarxb8z = (ivarx-1)/3+1",
                           "      ivarya8z = mod(ivary-1,3)+1", "      ivaryb8z = (ivary-1)/3+1"},
                          saved_sets,
                          framed(260),
                          {"      NODIST = .FALSE.", comment(" "),
                           "      a1mag = max(abs(amin8z(ivarx)),abs(amax8z(ivarx)))",
                           "      a2mag = max(abs(amin8z(ivary)),abs(amax8z(ivary)))"},
                          framed(267),
                          {"      VR1MAG = 0.0", "      VR2MAG = 0.0"},
                          title_lines(""),
                          saved_set_loop(dbl, 78759),
                          {"      call  tdpla(uout(0,0,ivarxa8z,ivarxb8z,is8z),uout(0,0,ivarya8z,iva",
                           "     &ryb8z,is8z),nx,ny,xa,ya,hx8z,hy8z,inrg8z,xbd8z,ybd8z,nbd8z,title,v",
                           "     &r1mag,vr2mag,nodist,tout8z(is8z))", "78759 continue"}}),
       .console = concat({{shown(264)},
                          integer_question("IVARX", "in the range 1 to 6"),
                          integer_question("IVARY", "in the range 1 to 6"),
                          {shown(123)}})},
      // Along X on lines of constant Y.
      {.name = "CrossSectionAlongX",
       .answers = cross_section_option("1", "1", along_x, iset),
       .program = concat({cross_section_head,
                          framed(257),
                          {"      IVAR =          1", comment("   X IS VARIABLE"), "      ics8z = 1"},
                          framed(269),
                          {"      NYVALS =          2"},
                          element("YCROSS(1) =", "0.25"),
                          element("YCROSS(2) =", "0.75"),
                          saved_sets,
                          range,
                          plot_range,
                          title_lines(""),
                          saved_set_loop(dbl, 78761),
                          {"      do 78760 jyv8z=1,nyvals", "      call  tdpzx(ycross(jyv8z),ya,yb,ny,jy8z)"},
                          cross_section_call,
                          {"78760 continue", "78761 continue"}})},
      // Along Y on lines of constant X.
      {.name = "CrossSectionAlongY",
       .answers = cross_section_option("1", "2", along_y, iset),
       .program = concat({cross_section_head,
                          framed(257),
                          {"      IVAR =          1", comment("   Y IS VARIABLE"), "      ics8z = 2"},
                          framed(270),
                          {"      NXVALS =          1"},
                          element("XCROSS(1) =", "0.5"),
                          saved_sets,
                          range,
                          plot_range,
                          title_lines(""),
                          saved_set_loop(dbl, 78763),
                          {"      do 78762 ixv8z=1,nxvals", "      call  tdpzx(xcross(ixv8z),xa,xb,nx,ix8z)"},
                          cross_section_call,
                          {"78762 continue", "78763 continue"}})},
      // Against T at points: no saved sets are asked.
      {.name = "CrossSectionAgainstT",
       .answers = cross_section_option("1", "3", against_t, Session()),
       .program = concat({cross_section_head,
                          framed(257),
                          {"      IVAR =          1", comment("   T IS VARIABLE"), "      ics8z = 3"},
                          framed(271),
                          {"      NXVALS =          1"},
                          element("XCROSS(1) =", "0.5"),
                          {"      NYVALS =          1"},
                          element("YCROSS(1) =", "0.5"),
                          range,
                          plot_range,
                          title_lines(""),
                          {"      is8z = 0", "      do 78765 ixv8z=1,nxvals", "      do 78764 jyv8z=1,nyvals",
                           "      call  tdpzx(xcross(ixv8z),xa,xb,nx,ix8z)",
                           "      call  tdpzx(ycross(jyv8z),ya,yb,ny,jy8z)"},
                          cross_section_call,
                          {"78764 continue", "78765 continue"}}),
       .console = concat({{shown(268), integer_prompt("in the range 1 to 3"), shown(271)},
                          integer_question("NXVALS", "in the range 1 to 100"),
                          element_question("XCROSS(1) =", Blank::kRefused),
                          integer_question("NYVALS", "in the range 1 to 100"),
                          element_question("YCROSS(1) =", Blank::kRefused),
                          {shown(126)}})},
      {.name = "StressField",
       .answers = stress_option(iset),
       .program =
           concat({{comment("   *******STRESS FIELD PLOT")}, stress_field_plot(dbl, saved_sets, 78766)}),
       .console = concat({{shown(275)}, expression_question("STRMAX", Blank::kDefault), {shown(59)}})},
  };
}

// The run that answers every option of the table in turn.
DriverRun run_every_option(const DriverSandbox& sandbox) {
  // The problem is linear, so the steps for finite differences and the Jacobian stay empty as they
  // are in the default dialogue.
  Dialogue d;
  d.problem = Session().time_dependent_problem({.linear = true, .nsteps = "10"});
  // Two unknowns give the six values of IVAR that the prompts of the vector field expect, and make
  // IVAR = 4 in the contour row valid.
  d.equations = Session().integer("2").unknown_name("U").unknown_name("V");
  // The "no" is followed by ten blanks, so the coefficients keep their defaults. The number
  // depends on the two equations and on the time dependence, and has to change with either.
  d.coefficients = Session().yes_no("n").then(repeated("", 10));
  // One blank for each unknown, then "no" to a restart.
  d.initial_values = Session().expressions({"", ""}).yes_no("n");
  // The default dialogue fixes U alone on arc -1, which fits one equation. With two equations that
  // arc would need a second condition, so the arcs are left out.
  d.fixed_arcs = Session().yes_no("n");
  d.output_modification = repeated("", 6);
  // Empty by default, as a steady problem has nothing to ask here. This problem is time-dependent
  // and does ask for it.
  d.nsave = Session().integer("5");
  // The answers come from the same table as the expected lines, so a row changes both together and
  // the menu is answered in the order in which the labels are counted.
  d.menu = menu_answers(menu_options());
  return run_complete(sandbox, d.session());
}

// The main program's output lines: from the first option's comment to the
// last option's label.
Lines menu_section(const DriverRun& run) {
  // Both ends are tied to the table: the first row must stay the tabular option, and the number
  // here is the label of the last row. Adding an option, or giving one more loops, changes that
  // label here and in the test of the main program's end.
  return merged_section(run.main_f, comment("   *******TABULAR OUTPUT"), "78766 continue");
}

// Compares the output section as one piece, so lines between two options or in the wrong order
// show up here. The row tests below are given the same three functions and look at the options one
// by one.
TEST(TwoDGalerkin, OutputMenuWritesEveryOption) {
  DriverSandbox sandbox(numbered_catalog());
  const DriverRun run = run_every_option(sandbox);
  // menu_options() is called afresh here and in run_every_option(). It takes no input and builds
  // the same rows each time, so the answers and the expected lines agree.
  EXPECT_TRUE(same_lines(menu_section(run), menu_program(menu_options())));
  // The main program ends with the problem loop's own label.
  EXPECT_TRUE(contains_block(run.main_f, merged(concat({{"78766 continue"}, kMainProgramEnd}))));
}

// One row per option: its lines follow those of the option before it.
INSTANTIATE_TEST_SUITE_P(TwoDGalerkin, OutputMenuRow,
                         ::testing::ValuesIn(rows_of({menu_options, run_every_option, menu_section})),
                         CaseName());

}  // namespace
}  // namespace vasko::testing
