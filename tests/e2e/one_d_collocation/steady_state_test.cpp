// The one-dimensional collocation generator, run end to end: steady-state
// problems and their Jacobian.
#include <gtest/gtest.h>

#include "tests/e2e/one_d_collocation/one_d_collocation_text.h"

namespace vasko::testing {
namespace {

using namespace one_d_collocation;

// Runs steady-state problems through the generator and compares the Fortran it writes, above all
// the code for the Jacobian. The first test solves a nonlinear system of two equations without
// finite differences, so each Jacobian entry is asked; it compares the generated routines and the
// main program's sections line by line, then the questions on the console. The second turns finite
// differences on, which skips those questions and leaves the Jacobian branches in the program
// without content.
TEST(OneDCollocation, SteadyNonlinearWithoutFiniteDifferencesAsksEveryJacobianEntry) {
  DriverSandbox sandbox(numbered_catalog());
  OneDDialogue d;
  d.precision = Session().yes_no("y");
  // NXGRID 1 and a blank XGRID(1) are refused.
  d.grid = Session().integer("1").integer("3").expressions({"", "0.0", "0.5", "1.0"});
  // The n declares the problem nonlinear; the blank expression after it keeps the default for
  // NSTEPS.
  d.problem = Session().integer("1").yes_no("n").expression("");
  d.equations = Session().integer("2").unknown_name("U").unknown_name("V");
  // This answer decides whether the jacobian step is asked at all, and whether the boundary step
  // includes the derivatives of G1 and G2.
  d.fdiff = Session().yes_no("n");
  // F1 = Uxx-V has the derivatives 1.0 by Uxx and -1.0 by V. F2 = Vxx+U*V has V by U, U by V and
  // 1.0 by Vxx. In the list of twelve below these are entries 3, 4, 7, 10 and 12; the others are
  // zero and left blank.
  d.coefficients = Session().yes_no("n").expressions({"Uxx-V", "Vxx+U*V"});
  // F1.U F1.Ux F1.Uxx F1.V F1.Vx F1.Vxx, then the same for F2.
  d.jacobian = Session().expressions({"", "", "1.0", "-1.0", "", "", "V", "", "", "U", "", "1.0"});
  // U is left blank to show the default and V is given, so both forms of an initial value appear
  // in u8z.
  d.initial_values = Session().expressions({"", "1.0"}).yes_no("n");
  // G1, G2, then G1.U G1.Ux G1.V G1.Vx G2.U G2.Ux G2.V G2.Vx, per end point.
  d.boundary = Session().expressions(
      {"U", "V", "1.0", "", "", "", "", "", "1.0", "", "Ux", "Vx-1.0", "", "1.0", "", "", "", "", "", "1.0"});
  d.output_modification = Session().expressions({"", "", "U+V", ""});
  d.output_points = Session().integer("20").expressions({"", ""});
  const DriverRun run = run_complete(sandbox, d);

  // Compares the whole routine. The 0 passed to pde_heading() stands for a problem without
  // eigenvalue equations, and the entries are repeated in the order in which they were answered.
  EXPECT_TRUE(same_lines(
      program_unit(run.main_f, "subroutine pdes8z(yd8z,i8z,j8z,kint8z,x,t,uu8z)"),
      merged(concat({
          pde_heading(true, 0, kCommon, {"U", "V"}),
          default_integrals_for_two_equations(),
          {"                          else"},
          framed(151),
          pde_coefficient_branches(
              concat({coefficient("F1", "i8z", 1, "yd8z", "Uxx-V"),
                      coefficient("F2", "i8z", 2, "yd8z", "Vxx+U*V")}),
              jacobian_entries("F", 2, {{"U", 1}, {"Ux", 2}, {"Uxx", 3}, {"V", 4}, {"Vx", 5}, {"Vxx", 6}},
                               "yd8z", {"", "", "1.0", "-1.0", "", "", "V", "", "", "U", "", "1.0"})),
      }))));

  // initial_values_unit() returns text that is already merged, so unlike the other units this one
  // is not wrapped in merged().
  EXPECT_TRUE(same_lines(program_unit(run.main_f, "function u8z(i8z,x,t0)"),
                         initial_values_unit(true, kCommon, false, 95,
                                             concat({coefficient("U0", "i8z", 1, "u8z", ""),
                                                     coefficient("V0", "i8z", 2, "u8z", "1.0")}))));

  // At the first end point G1 = U and G2 = V, so the entries set are G1.U and G2.V, places 1 and 7
  // of eight. At the second, G1 = Ux and G2 = Vx-1.0 set G1.Ux and G2.Vx, places 2 and 8.
  EXPECT_TRUE(same_lines(program_unit(run.main_f, "subroutine gb8z(gd8z,ifac8z,i8z,j8z,x,t,uu8z)"),
                         merged(concat({
                             boundary_heading(true, kCommon, {"U", "V"}),
                             framed(161),
                             end_point(1, {"U", "V"}, {"1.0", "", "", "", "", "", "1.0", ""}),
                             end_point(2, {"Ux", "Vx-1.0"}, {"", "1.0", "", "", "", "", "", "1.0"}),
                             {"      return", "      end"},
                         }))));

  // Of the four answers just the third, U+V, is not blank. They go by unknown, UPRINT before
  // UXPRINT, so the third belongs to UPRINT(2); the blank ones leave no assignment behind.
  EXPECT_TRUE(same_lines(program_unit(run.main_f, "subroutine pmod8z(x,t,uu8z,uprint,uxprint)"),
                         merged(concat({
                             output_modification_heading(true, kCommon, {"U", "V"}),
                             framed(167),
                             {comment("   DEFINE UPRINT(*),UXPRINT(*) HERE:")},
                             element("UPRINT(2) =", "U+V"),
                             {"      return", "      end"},
                         }))));

  // The refused grid count and the refused blank must leave no trace here: the grid has exactly
  // the three accepted values, the last of them written as XGRID(NXGRID).
  EXPECT_TRUE(
      same_lines(merged_section(run.main_f, "      call dtdpwx(xgrid,nxgrid,0)", "      IPERDC =          0"),
                 merged(concat({
                     {"      call dtdpwx(xgrid,nxgrid,0)", comment("   XGRID DEFINED")},
                     assignment("XGRID(1) =", "0.0"),
                     element("XGRID(2) =", "0.5"),
                     assignment("XGRID(NXGRID) =", "1.0"),
                     {"      call dtdpwx(xgrid,nxgrid,1)"},
                     nonlinear_steady_problem_with_jacobian(),
                     integral_counts(0, 0),
                     {"      lsqfit = .false."},
                     framed(48),
                     {
                         "      RESTRT = .FALSE.",
                         comment("GRIDID = .FALSE. IF FINITE ELEMENT GRID CHANGES BETWEEN DUMP, RESTART"),
                         "      GRIDID = .TRUE.",
                     },
                     framed(159),
                     {"      IPERDC =          0"},
                 }))));

  // The menu is left at once: the postprocessor call is followed by the
  // end of the problem loop.
  EXPECT_TRUE(same_lines(merged_section(run.main_f, "      deallocate (iwrk8z,rwrk8z)", "      end"),
                         merged(concat({{
                                            "      deallocate (iwrk8z,rwrk8z)",
                                            comment("   *******UNCOMMENT TO POSTPROCESS ONLY IF CONVERGED"),
                                            "C      IF (.NOT.NCON8Z) GO TO 78755",
                                        },
                                        one_d_restart_hints_and_postprocessor_call(true),
                                        kMainProgramEnd}))));
  EXPECT_TRUE(contains_block(run.main_f,
                             merged({"      common/dtdp14/ sint8z(20),bint8z(20),slim8z(20),blim8z(20)"})));
  EXPECT_TRUE(contains_block(run.main_f, merged({"      call dtdp1q(nxgrid,neqn,ii8z,ir8z)"})));

  EXPECT_TRUE(contains_block(run.console, {shown(27), kYesNo}));
  // Fixes the order of the dialogue: the count 1 is refused because at least 2 is required, then
  // XGRID(1) refuses a blank, whereas XGRID(2) would accept one and use its default.
  EXPECT_TRUE(
      contains_block(run.console, concat({{"  NXGRID =", integer_prompt("in the range 2 to +INFINITY"),
                                           refused_integer("in the range 2 to +INFINITY")},
                                          expression_question("XGRID(1)", Blank::kRefused),
                                          {kRefusedBlankExpression},
                                          element_question("XGRID(2) =", Blank::kDefault)})));
  // Compared with the end of main.f, so nothing may be written after the dummy routines and the
  // postprocessor template.
  EXPECT_TRUE(ends_with_lines(split_lines(run.main_f), dummy_routines_and_postpr(true, kCommon)));
  // Both equations are asked before the first Jacobian entry, so the answers in coefficients and
  // jacobian cannot be interleaved by equation.
  EXPECT_TRUE(contains_block(
      run.console, concat({coefficient_question("F1", Blank::kRefused),
                           coefficient_question("F2", Blank::kRefused), jacobian_question("F1", "U")})));
  EXPECT_TRUE(contains_block(run.console, jacobian_question("F2", "Vxx")));
  EXPECT_TRUE(contains_block(run.console, concat({coefficient_question("U0", Blank::kDefaultToZero),
                                                  coefficient_question("V0", Blank::kDefaultToZero)})));
  // The last boundary entry to be asked for an end point; together with the search below it bounds
  // the list at Vx.
  EXPECT_TRUE(contains_block(run.console, jacobian_question("G2", "Vx")));
  // Boundary conditions have no Uxx entry.
  EXPECT_FALSE(contains(run.console, "G1.Uxx"));
  EXPECT_EQ(split_lines(run.console).back(), shown(411));
}

// Uses one equation with finite differences on. The branches for the Jacobian are still written,
// in pdes8z and for both end points in gb8z, but hold no entries.
TEST(OneDCollocation, FiniteDifferenceJacobianLeavesTheJacobianBranchesEmpty) {
  DriverSandbox sandbox(numbered_catalog());
  OneDDialogue d;
  // The answer 25 is written as an assignment after the default NSTEPS = 15, so both lines are
  // expected.
  d.problem = Session().integer("1").yes_no("n").expression("25");
  // The jacobian step stays empty and the boundary step keeps its two expressions, since no
  // derivatives are asked.
  d.fdiff = Session().yes_no("y");
  d.initial_values = Session().expression("").yes_no("n");
  const DriverRun run = run_complete(sandbox, d);

  EXPECT_TRUE(contains_block(
      run.main_f,
      merged(concat(
          {{"      NSTEPS = 15"}, assignment("NSTEPS =", "25"), framed(27), {"      FDIFF = .TRUE."}}))));
  // The else of pdes8z is followed at once by its endif.
  EXPECT_TRUE(contains_block(run.main_f, merged({"                else", "                endif"})));
  EXPECT_EQ(count_lines(run.main_f, merged_line("                          else")),
            3u);  // pdes8z once, gb8z twice
  // The empty branch of the first end point, recognized by the test for ifac8z equal to 2 that
  // opens the second one.
  EXPECT_TRUE(
      contains_block(run.main_f, merged({"                          else", "                          endif",
                                         "            endif", "            if (ifac8z.eq. 2) then"})));
  // The empty branch of the second end point, recognized by the return that follows it.
  EXPECT_TRUE(
      contains_block(run.main_f, merged({"                          else", "                          endif",
                                         "            endif", "      return"})));
  // Each Jacobian entry would be selected by a condition on j8z, so the absence of that text
  // anywhere in main.f shows that no entry was written.
  EXPECT_FALSE(contains(run.main_f, ".and.j8z.eq."));
  EXPECT_FALSE(contains(run.console, "linear function of"));
}

}  // namespace
}  // namespace vasko::testing
