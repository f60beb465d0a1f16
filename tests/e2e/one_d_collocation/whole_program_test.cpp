// The one-dimensional collocation generator, run end to end: one whole
// program, main.f and the console line by line.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/one_d_collocation/one_d_collocation_text.h"
#include "tests/support/one_d_text.h"

namespace vasko::testing {
namespace {

using namespace one_d_collocation;

// The run with the fewest questions: a linear steady-state problem in one unknown. No FDIFF,
// initial value, restart or NSAVE answer is given, yet the program still has to contain the
// defaults for them, such as u8z = 0.0 and NSAVE = 1.
TEST(OneDCollocation, SteadyLinearSinglePrecisionWritesTheWholeProgram) {
  // Readable message texts let the expected program and console be followed by eye. The $$1 is
  // replaced by the name of the unknown, so message 150 is expected as PDE FOR U and message 170
  // as OUTPUT OF U. The frame about NXGRID, in contrast, is expected although its text is not
  // among these entries.
  DriverSandbox sandbox(make_catalog({
      {7, ' ', kOneDPrecisionMessage},
      {11, ' ', "PROBLEM KIND?"},
      {25, ' ', "NUMBER OF EQUATIONS"},
      {115, ' ', "OUTPUT POINTS"},
      {136, ' ', kOneDGridMessage},
      {137, ' ', "NAMES OF THE UNKNOWNS"},
      {150, ' ', "PDE FOR $$1"},
      {164, ' ', "LEFT END"},
      {165, ' ', "RIGHT END"},
      {170, ' ', "OUTPUT OF $$1"},
  }));
  // The opening helper supplies the answers up to the grid, including the parameter BETA with the
  // value 0.5 that the expected program assigns. The next answer must therefore be NXGRID.
  Session s = one_d_opening(OneDMethod::kCollocation);
  s.integer("2").expression("0.0").expression("1.0");  // NXGRID = 2: only the two end points
  s.integer("1").yes_no("y");                          // steady-state, linear
  s.integer("1").unknown_name("U");                    // one unknown
  s.integer("0").integer("0");                         // NINT, NBINT
  // A steady-state equation has no time coefficient C, so F is the one expression after the block
  // offer.
  s.yes_no("n").expression("Uxx+1.0");                 // no block before the coefficients; F
  s.integer("0");                                      // IPERDC
  s.expression("U").expression("U-1.0");               // G at both end points
  s.expression("").expression("");                     // UPRINT(1), UXPRINT(1) kept
  // The closing takes over after the output modifications: output points, the menu with one table
  // of IVAR = 1, and the final questions about a user block and functions. Anything added to the
  // session has to go before this call.
  s.then(one_d_closing(1, "U PROFILE"));               // tabular output of U
  // run_complete also checks that the run ends normally and that the program compiles, so the
  // comparisons below work on a finished program.
  const DriverRun run = run_complete(sandbox, s);

  const std::string common = kOneDCommonWithBeta;
  // The pieces stand in the order of the generated file. The declarations up to the common line
  // are compared in plain form, whereas the main program and the subprograms pass through
  // merged(). Moving a piece across that border changes the text expected for it, even if its
  // words stay the same. The dummy routines come last and are added outside both merged() calls.
  const Lines expected = concat({
      one_d_program_head(OneDMethod::kCollocation),
      framed("NXGRID = number of X-grid lines"),
      {pad("      PARAMETER (NXGRID = 2)", 38)},
      framed("NUMBER OF EQUATIONS"),
      {pad("      PARAMETER (NEQN = 1)", 38)},
      kWorkArrayParameters,
      {"      PARAMETER (NXP8Z=1001,KDEG8Z=1)"},
      framed("OUTPUT POINTS"),
      {"      PARAMETER (NX =         10)", "      PARAMETER (NSAVE = 1)", common},
      // The main program.
      merged(concat({
          {
              "      dimension xgrid(nxgrid),xout8z(0:nx),xcross(100),tout8z(0:nsave)",
              comment(" dimension xres8z(nxp8z),ures8z(neqn,nxp8z)"),
              "      allocatable iwrk8z(:),rwrk8z(:)",
              comment(" dimension iwrk8z(iiwk8z),rwrk8z(irwk8z)"),
              "      character*40 title",
              "      logical linear,crankn,noupdt,nodist,fillin,evcmpx,adapt,plot,lsqfi",
              "     &t,fdiff,econ8z,ncon8z,restrt,gridid",
              "      common/ tdp14/ sint8z(20),bint8z(20),slim8z(20),blim8z(20)",
              "      common/ tdp15/ evlr8z,ev0r,evli8z,ev0i,evcmpx",
              "      common/ tdp16/ p8z,evr8z(50),evi8z(50)",
              "      common/ tdp19/ toler(neqnmx),adapt",
              "      common/ tdp30/ econ8z,ncon8z",
              "      common/ tdp42/ nxa8z,kd8z",
              "      common/ tdp43/ work8z(nxp8z+3)",
              "      common/ tdp45/ perdc(neqnmx)",
              "      common/ tdp46/ eps8z,cgtl8z,npmx8z,itype,near8z",
              "      common/ tdp62/ amin8z(2*neqnmx),amax8z(2*neqnmx)",
              "      common/ tdp75/ nx18z,xa,xb,uout(0:nx,2,neqn,0:nsave)",
              "      pi = 4.0*atan(1.d0)",
              "      nxa8z = nxp8z",
              "      nx18z = nx+1",
              "      kd8z = kdeg8z",
              "      NPROB = 1",
              "      do 78755 iprob=1,nprob",
          },
          assignment("BETA   =", "0.5"),
          one_d_unit_grid(),
          kSteadyStateHead,
          kLinearSteadyState,
          {
              "      FDIFF = .FALSE.",
              "      NINT =          0",
              "      NBINT =          0",
              "      lsqfit = .false.",
              "      RESTRT = .FALSE.",
              "      GRIDID = .TRUE.",
              "      IPERDC =          0",
          },
          one_d_output_points_saved_every_nout(),
          {"      call  tdp1q(nxgrid,neqn,ii8z,ir8z)"},
          kWorkspaceAllocation,
          {
              comment("   *******DRAW GRID POINTS?"),
              "      PLOT = .TRUE.",
              comment("   *******call pde solver"),
              "      call  tdp1x(xgrid, nxgrid, neqn, nint, nbint, xout8z, uout, tout8z",
              "     &, iperdc, plot, lsqfit, fdiff, npts8z, t0, dt, nsteps, nout, nsave",
              "     &, crankn, noupdt, itype, linear, rwrk8z, ir8z, iwrk8z, ii8z, restr",
              "     &t, gridid)",
              "      deallocate (iwrk8z,rwrk8z)",
          },
          one_d_table_to_the_end("OUTPUT OF U", 1, "U PROFILE"),
      })),
      // The subprograms.
      merged(concat({
          {"       ", "       "},
          pde_heading(false, 0, common, {"U"}),
          no_integral("INTEGRAL1", 1),
          no_integral("BND. INTEGRAL1", -1),
          {"                          else"},
          framed("PDE FOR U"),
          pde_coefficient_branches(coefficient("F", "i8z", 1, "yd8z", "Uxx+1.0"), {}),
          {"       ", "       ", "      function u8z(i8z,x,t0)", implicit_statement(false), common,
           "      u8z = 0.0", "      return", "      end", "       ", "       "},
          boundary_heading(false, common, {"U"}),
          {"            if (ifac8z.eq. 1) then"},
          framed("LEFT END"),
          {"                          if (j8z.eq.0) then"},
          coefficient("G", "i8z", 1, "gd8z", "U"),
          {"                          else", "                          endif", "            endif",
           "            if (ifac8z.eq. 2) then"},
          framed("RIGHT END"),
          {"                          if (j8z.eq.0) then"},
          coefficient("G", "i8z", 1, "gd8z", "U-1.0"),
          {"                          else", "                          endif", "            endif",
           "      return", "      end", "       ", "       "},
          output_modification_heading(false, common, {"U"}),
          {comment("   DEFINE UPRINT(*),UXPRINT(*) HERE:"), "      return", "      end"},
      })),
      dummy_routines_and_postpr(false, common),
  });
  // The whole file is compared, not a section, so an extra line anywhere in main.f fails the test.
  // Tests that look for blocks would miss such a line.
  EXPECT_TRUE(same_text(run.main_f, expected));

  // The console is compared in full as well, which fixes the order of the questions. The Blank
  // argument records what an empty answer does at each prompt: it is refused for XGRID, F and G,
  // and keeps the default for UPRINT and UXPRINT. With NXGRID = 2 the two end points are asked and
  // no XGRID(2) question comes between them.
  EXPECT_TRUE(
      same_text(run.console, concat({
                                 one_d_console_opening({}),
                                 integer_question("NXGRID", "in the range 2 to +INFINITY"),
                                 expression_question("XGRID(1)", Blank::kRefused),
                                 expression_question("XGRID(NXGRID)", Blank::kRefused),
                                 {shown("PROBLEM KIND?"), integer_prompt("in the range 1 to 3"), kYesNo},
                                 {shown("NUMBER OF EQUATIONS")},
                                 integer_question("NEQN", "in the range 1 to 99"),
                                 {shown("NAMES OF THE UNKNOWNS"), " U1 ="},
                                 integer_question("NINT", "in the range 0 to 20"),
                                 integer_question("NBINT", "in the range 0 to 20"),
                                 {shown("PDE FOR U")},
                                 block_offer("these coefficients"),
                                 coefficient_question("F", Blank::kRefused),
                                 integer_question("IPERDC", "in the range 0 to 1"),
                                 {shown("LEFT END")},
                                 coefficient_question("G", Blank::kRefused),
                                 {shown("RIGHT END")},
                                 coefficient_question("G", Blank::kRefused),
                                 {"      Replace U for postprocessing?"},
                                 element_question("UPRINT(1) =", Blank::kDefault),
                                 {"      Replace Ux for postprocessing?"},
                                 element_question("UXPRINT(1) =", Blank::kDefault),
                                 {shown("OUTPUT POINTS")},
                                 one_d_console_closing("OUTPUT OF U"),
                             })));
}

}  // namespace
}  // namespace vasko::testing
