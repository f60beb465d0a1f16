// The two-dimensional Galerkin generator, run end to end: one run in double
// precision, and its echo.out replayed as the script.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/galerkin_2d/galerkin_2d_text.h"

namespace vasko::testing {
namespace {

using namespace galerkin_2d;

// One run through the mapped grid, a nonlinear time-dependent problem, every
// output option of one equation and a table function: every library name,
// common block and real declaration takes the double-precision form.
Dialogue double_precision_dialogue() {
  Dialogue d;
  d.precision = Session().yes_no("y");
  // The blank name ends the list of parameters. AMP is used again below, as the amplitude of the
  // point source and in the initial value, so it has to reach the FORTRAN routines through their
  // common block.
  d.parameters = Session().parameter_name("AMP").expression("2.0").parameter_name("");
  // Option 2 is followed by two blanks for X and Y, then by a count ahead of each set of grid
  // lines. The last list holds the two Q lines, 0.0 and 1.0, then the arc numbers of the two P
  // sides, -1 and 1, and of the two Q sides, -2 and 2.
  d.region = Session()
                 .integer("2")
                 .expressions({"", ""})
                 .integer("2")
                 .expressions({"0.0", "1.0"})
                 .integer("2")
                 .expressions({"0.0", "1.0", "-1", "1", "-2", "2"});
  d.density = Session().integer("4").expression("").yes_no("y").expression("");
  d.problem = Session().time_dependent_problem({.linear = false, .adaptive = true, .nsteps = "20"});
  d.fdiff = Session().yes_no("n");
  d.integrals = Session().integer("1").expression("U").integer("0");
  d.point_sources = Session().yes_no("y").integer("1").expressions({"0.5", "0.5", "AMP"});
  // F is U*U, which makes the problem nonlinear. The Jacobian entry F.U = 2*U below is its
  // derivative in U, so the two have to change together.
  d.coefficients = Session().yes_no("n").expressions({"1.0", "U*U", "Ux", "Uy"});
  d.jacobian = JacobianTable{kPdeTerms, {"U"}, "yd8z", {{"F.U", "2*U"}}}.session();
  d.initial_values = Session().expression("AMP*x").yes_no("y").yes_no("y");
  d.free_arcs = Session().yes_no("y").integer("1").expression("").then(repeated("", 3)).yes_no("n");
  d.nsave = Session().integer("4");
  // Three blanks keep the defaults ISET1 = 0, ISET2 = NSAVE and ISINC = 1. Four of the output
  // options below share them.
  const Session iset = repeated("", 3);
  const Session against_t = Session().integer("1").expression("0.5").integer("1").expression("0.5");
  // Menu answers repeat until a 0 is given, so the 0 has to stay last.
  d.menu = Session()
               .then(tabular_option("1", iset, ""))
               .then(surface_option("1", iset, ""))
               .then(contour_option("1", iset, "n", "y"))
               .then(vector_option("1", "2", iset))
               .then(cross_section_option("1", "3", against_t, Session()))
               .integer("0");
  d.functions = Session()
                    .yes_no("y")
                    .function_name("TAB")
                    .integer("12")
                    .title("tab.dat")
                    .expression("")
                    .integer("3")
                    .yes_no("n");
  return d;
}

TEST(TwoDGalerkin, DoublePrecisionThroughoutOneRun) {
  DriverSandbox sandbox(numbered_catalog());
  const DriverRun run = run_complete(sandbox, double_precision_dialogue().session());
  const bool dbl = true;
  // Names are padded to six columns, hence the three blanks after AMP. The same padding shows in
  // the assignment to TAB at the end of this test.
  const std::string common = "      common/parm8z/ pi,AMP   ";
  const Lines main_f = split_lines(run.main_f);
  // Not one single-precision library name or declaration is left.
  for (const std::string& line : main_f) {
    // The blank or parenthesis before tdp matters: dtdpzx also contains tdp, but after a d, so it
    // does not match. In the same way /0.0/ leaves the double-precision constant /0.0d0/ alone.
    EXPECT_FALSE(contains(line, " tdp") || contains(line, "(tdp") || contains(line, "real ") ||
                 contains(line, "implicit real") || contains(line, "/0.0/"))
        << line;
  }
  EXPECT_TRUE(contains_block(main_f, program_head(dbl)));
  EXPECT_TRUE(contains_block(main_f, merged(declarations(dbl))));
  EXPECT_TRUE(contains_block(main_f, merged(grid_calls(dbl, "p", "q", 0))));
  EXPECT_TRUE(contains_block(main_f, merged(grid_calls(dbl, "p", "q", 1))));
  // The common block changes its name with the precision. In single precision a blank stands in
  // place of the d, as in / tdp66/.
  EXPECT_TRUE(contains_block(main_f, merged({"      common /dtdp66/ p1,pn,q1,qn,ip1,ip2,iq1,iq2"})));
  EXPECT_TRUE(contains_block(main_f, merged(unit_lines(density_routine(dbl, common, "", true, "")))));
  EXPECT_TRUE(contains_block(main_f, merged(pde_heading(dbl, 0, common, {"U"}))));
  EXPECT_TRUE(contains_block(main_f, merged(unit_lines(initial_value_heading(dbl, common, false)))));
  EXPECT_TRUE(contains_block(main_f, merged(free_conditions_heading(dbl, common, {"U"}))));
  EXPECT_TRUE(contains_block(main_f, merged(output_modification_heading(dbl, common, {"U"}, 0))));
  EXPECT_TRUE(contains_block(main_f, merged(output_rectangle(dbl, "pgrid", "qgrid", {}))));
  EXPECT_TRUE(contains_block(main_f, merged(solver_call(dbl, true))));
  EXPECT_TRUE(contains_block(main_f, merged(postprocessor_call(dbl))));
  EXPECT_TRUE(contains_block(main_f, merged(saved_set_loop(dbl, 78756))));
  EXPECT_TRUE(contains_block(
      main_f, merged({"      call dtdpzx(xcross(ixv8z),xa,xb,nx,ix8z)",
                      "      call dtdpzx(ycross(jyv8z),ya,yb,ny,jy8z)",
                      "      call dtdplp(ics8z,ivar,tout8z,nsave,xout8z,yout8z,inrg8z,nx,ny,uou"})));
  EXPECT_TRUE(contains_block(main_f, merged(dummy_routine_and_postpr(dbl, common))));
  EXPECT_TRUE(contains_block(main_f, merged({"      data work(1) /0.0d0/"})));
  EXPECT_TRUE(contains_block(main_f, merged({"      TAB    = dtdpt(fname,iset,work,nwork,kdeg,x,y)"})));
}

// A run's echo.out, used as vasko.in after a "#", gives the same program.
TEST(TwoDGalerkin, EchoReplayedAsScriptGivesTheSameProgram) {
  DriverSandbox sandbox(numbered_catalog());
  const Session session = double_precision_dialogue().session();
  const DriverRun typed = run_complete(sandbox, session);

  // The script has to be written between the two runs, since it is the first run's echo and the
  // second run reads it from the same sandbox.
  sandbox.write_work_file("vasko.in", typed.echo);
  const DriverRun replayed = sandbox.run(session.replay_console());
  expect_complete_program(sandbox, replayed);
  EXPECT_EQ(replayed.main_f, typed.main_f);
  // Equal echoes mean that the replay loses no answer and adds none, so its own echo could serve
  // as the script again.
  EXPECT_EQ(replayed.echo, typed.echo);
}

}  // namespace
}  // namespace vasko::testing
