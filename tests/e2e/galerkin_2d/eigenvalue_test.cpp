// The two-dimensional Galerkin generator, run end to end: eigenvalue
// problems of one equation and of a system.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/galerkin_2d/galerkin_2d_text.h"

namespace vasko::testing {
namespace {

using namespace galerkin_2d;

// A real eigenvalue of one equation: its estimate EV0R only, a scalar RHO
// and no RHO array.
TEST(TwoDGalerkin, RealEigenvalueOfOneEquationAsksAScalarRho) {
  DriverSandbox sandbox(numbered_catalog());
  Dialogue d;
  // The no answer chooses a real eigenvalue, so one estimate is read, 20.0, and then the step
  // count, 40. A complex problem would take one more expression here, for EV0I.
  d.problem = Session().integer("3").pause().yes_no("n").expressions({"20.0", "40"});
  // An empty session supplies no answers, which is how a test says that a section is not asked at
  // all. The same holds for the fixed arcs below.
  d.point_sources = Session();
  // After the no that declines the block offer, the answers are F, A, B and RHO. The blank F is
  // allowed and becomes zero.
  d.coefficients = Session().yes_no("n").expressions({"", "Ux", "Uy", "1.0"});
  d.initial_values = Session().expression("").yes_no("n");
  d.fixed_arcs = Session();
  const DriverRun run = run_complete(sandbox, d.session());
  // Both defaults stay in the program and the typed values follow as overrides, so EV0R ends at
  // 20.0 and NSTEPS at 40. Message 14 stands here where the complex case has message 15.
  EXPECT_TRUE(contains_block(run.main_f, merged(concat({{"      noupdt = .true."},
                                                        framed(13),
                                                        {"      EVCMPX = .FALSE."},
                                                        framed(14),
                                                        {"      EV0R = 0.0"},
                                                        assignment("EV0R =", "20.0"),
                                                        framed(16),
                                                        {"      NSTEPS = 25"},
                                                        assignment("NSTEPS =", "40"),
                                                        framed(196),
                                                        {"      SYMM = .TRUE."}}))));
  // With one equation the names carry no number, so F, A and B are expected rather than F1, A1 and
  // B1, and RHO is assigned without subscripts.
  EXPECT_TRUE(contains_block(run.main_f, merged(pde_coefficient_branches(
                                             concat({coefficients_of(1, 1, "", "Ux", "Uy"),
                                                     {marker_comment("RHO")},
                                                     assignment("RHO =", "1.0"),
                                                     {"      call  tdpza (yd8z,i8z,uu8z,un8z,rho,3,neqn)"}}),
                                             {}))));
  // The count of 1 makes the heading declare NEQN but no RHO array. The check after it makes sure
  // that the array is absent from the whole program.
  EXPECT_TRUE(contains_block(run.main_f, merged(pde_heading(false, 1, kCommon, {"U"}))));
  EXPECT_FALSE(contains(run.main_f, "dimension rho"));
  EXPECT_TRUE(contains_block(run.console, concat({{shown(219)},
                                                  block_offer("these coefficients"),
                                                  coefficient_question("F", Blank::kDefaultToZero)})));
  // The message for the initial values, 231, comes directly after the RHO question, so nothing
  // else is asked once the single equation is complete.
  EXPECT_TRUE(contains_block(run.console, concat({coefficient_question("B", Blank::kDefaultToZero),
                                                  {"  RHO =", kExpressionBar, shown(231)}})));
}

// Eigenvalue problems.

// No point sources are asked, RHO follows each equation's coefficients, the
// initial values keep the library's default, fb8z holds only its message,
// gb8z asks its conditions without a Jacobian, and the program jumps to the
// end of the problem loop when the library reports itype 4.
TEST(TwoDGalerkin, EigenvalueSystemAsksRhoRowsAndNoSources) {
  DriverSandbox sandbox(numbered_catalog());
  Dialogue d;
  // The yes chooses a complex eigenvalue, so three expressions follow: EV0R is 1.0, while the
  // blanks for EV0I and NSTEPS keep 0.0 and 25.
  d.problem = Session().integer("3").pause().yes_no("y").expressions({"1.0", "", ""});
  d.equations = Session().integer("2").unknown_name("U").unknown_name("V");
  d.symmetry = Session().yes_no("n");
  d.point_sources = Session();
  // Ten answers make two rows of five: F, A and B of an equation, then its row of RHO. The rows
  // 1.0, 0.0 and 0.0, 1.0 make RHO the identity matrix, and the different values show up a swap of
  // row and column.
  d.coefficients =
      Session().yes_no("n").expressions({"", "Ux", "Uy", "1.0", "0.0", "", "Vx", "Vy", "0.0", "1.0"});
  d.initial_values = Session().expressions({"", ""}).yes_no("n");
  d.fixed_arcs = Session();
  // One arc, number 2, gets a condition for each unknown, and the final no declines another arc.
  // There are no Jacobian answers in between.
  d.free_arcs = Session().yes_no("y").integer("2").expressions({"Ux", "Vx"}).yes_no("n");
  // Six blanks are three for each of the two unknowns, so a change in the number of equations must
  // change this count too.
  d.output_modification = repeated("", 6);
  const DriverRun run = run_complete(sandbox, d.session());

  const bool dbl = false;
  // Compares the entire stretch from the problem banner to the count of point sources. Only EV0R
  // has an override, since the other two answers were blank, and ndel is 0 without any source
  // question.
  EXPECT_TRUE(
      same_lines(merged_section(run.main_f, comment("   *******EIGENVALUE PROBLEM"), "      ndel = 0"),
                 merged(concat({
                     {comment("   *******EIGENVALUE PROBLEM")},
                     framed(12),
                     {"      ITYPE = 3", comment(" "), comment(" P8Z = 0.0"), "      t0 = 0.0",
                      "      dt = 1.0", "      crankn = .false.", "      noupdt = .true."},
                     framed(13),
                     {"      EVCMPX = .TRUE."},
                     framed(15),
                     {"      EV0R = 0.0", "      EV0I = 0.0"},
                     assignment("EV0R =", "1.0"),
                     framed(16),
                     {"      NSTEPS = 25"},
                     framed(197),
                     {"      SYMM = .FALSE.", "      FDIFF = .FALSE."},
                     integral_counts(0, 0),
                     {"      ndel = 0"},
                 }))));
  const std::string rho = marker_comment("RHO");
  // Compares the whole routine, so an extra or missing line fails. Each RHO row must follow the
  // three coefficients of its own equation, the library call comes once after both rows, and the
  // empty last argument stands for the absent Jacobian.
  EXPECT_TRUE(
      same_lines(program_unit(run.main_f, "subroutine pdes8z(yd8z,i8z,j8z,kint8z,idel8z,jdel8z,x,y,ktri,t)"),
                 merged(concat({
                     pde_heading(dbl, 2, kCommon, {"U", "V"}),
                     default_integrals(1),
                     {"                          else"},
                     framed(220),
                     pde_coefficient_branches(concat({coefficients_of(1, 2, "", "Ux", "Uy"),
                                                      {rho},
                                                      matrix_element("RHO(1,1) =", "1.0"),
                                                      matrix_element("RHO(1,2) =", "0.0"),
                                                      coefficients_of(2, 2, "", "Vx", "Vy"),
                                                      {rho},
                                                      matrix_element("RHO(2,1) =", "0.0"),
                                                      matrix_element("RHO(2,2) =", "1.0"),
                                                      {"      call  tdpza (yd8z,i8z,uu8z,un8z,rho,3,neqn)"}}),
                                              {}),
                 }))));
  // The blank answers leave U0 and V0 without a value of their own, so what the function returns
  // is the library call set in its heading. unit_lines drops the blank lines that program_unit
  // does not return.
  EXPECT_TRUE(same_lines(program_unit(run.main_f, "function u8z(i8z,x,y,ktri,t0)"),
                         merged(concat({unit_lines(initial_value_heading(dbl, kCommon, true)),
                                        framed(231),
                                        coefficient("U0", "i8z", 1, "u8z", ""),
                                        coefficient("V0", "i8z", 2, "u8z", ""),
                                        {"      return", "      end"}}))));
  EXPECT_TRUE(same_lines(program_unit(run.main_f, "function fb8z(i8z,iarc8z,ktri,s,x,y,t)"),
                         merged(concat({unit_lines(fixed_conditions_heading(dbl, kCommon)),
                                        framed(100),
                                        {"      return", "      end"}}))));
  // The else branch of the arc is expected to be empty, because the last argument of free_arc, the
  // Jacobian, has no lines.
  EXPECT_TRUE(same_lines(program_unit(run.main_f, "subroutine gb8z(gd8z,i8z,j8z,iarc8z,ktri,s,x,y,t)"),
                         merged(concat({unit_lines(free_conditions_heading(dbl, kCommon, {"U", "V"})),
                                        free_arc(2, 1,
                                                 concat({coefficient("GB1", "i8z", 1, "gd8z", "Ux"),
                                                         coefficient("GB2", "i8z", 2, "gd8z", "Vx")}),
                                                 {}),
                                        {"      return", "      end"}}))));
  // The jump must come after the workspace is released and before the restart and postprocessing
  // lines. Label 78755 closes the loop over problems, so the jump skips the rest of the current
  // pass only.
  EXPECT_TRUE(contains_block(run.main_f,
                             merged({"      deallocate (iwrk8z,rwrk8z)", "      if (itype.eq.4) go to 78755",
                                     comment("   *******UNCOMMENT TO POSTPROCESS ONLY IF CONVERGED"),
                                     "C      IF (.NOT.ECON8Z) GO TO 78755",
                                     comment("   *******read from restart file to array ures8z")})));
  EXPECT_TRUE(contains_block(run.main_f, {"      PARAMETER (NSAVE = 1)", kCommon}));

  // The pause stands between messages 12 and 13, which is why the problem session has a pause
  // right after the integer 3.
  EXPECT_TRUE(contains_block(run.console, {shown(12), kPauseLine, shown(13)}));
  EXPECT_TRUE(contains_block(run.console, concat({{shown(231)},
                                                  coefficient_question("U0", Blank::kDefault),
                                                  coefficient_question("V0", Blank::kDefault),
                                                  {shown(48)}})));
  // Message 28 follows the symmetry answer at once, so FDIFF = .FALSE. is written without being
  // asked for.
  EXPECT_TRUE(contains_block(run.console, {shown(197), kYesNo, shown(28)}));
  // The coefficients message comes straight after the NBINT question, which shows on the console
  // that point sources are skipped.
  EXPECT_TRUE(
      contains_block(run.console, concat({integer_question("NBINT", "in the range 0 to 20"), {shown(220)}})));
  // Message 100 takes the place of the questions about fixed arcs, and the offer of free arcs
  // follows immediately.
  EXPECT_TRUE(contains_block(run.console, {shown(100), shown(241), kYesNo, shown(242)}));
}

}  // namespace
}  // namespace vasko::testing
