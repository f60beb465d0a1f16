// The one-dimensional Galerkin generator, run end to end: an eigenvalue
// problem.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/one_d_galerkin/one_d_galerkin_text.h"

namespace vasko::testing {
namespace {

using namespace one_d_galerkin;

// The test fills one Session for each stage of the dialogue it scripts, runs the driver once, then
// checks two outputs of that run: the Fortran in main_f and the questions in console. An answer
// and its expected Fortran line have to be changed together, since the expected text repeats the
// answers literally.
TEST(OneDGalerkin, EigenvalueWritesNoSourcesAndNoFixedConditionsButAsksFreeOnes) {
  DriverSandbox sandbox(numbered_catalog());
  GalerkinDialogue d;
  // The 3 picks the eigenvalue type and comes out as ITYPE = 3. The no leaves EVCMPX at .FALSE.,
  // 10.0 is assigned to EV0R after its preset 0.0, and the blank keeps NSTEPS at 25, so no second
  // NSTEPS line is expected.
  d.problem = Session().integer("3").pause().yes_no("n").expression("10.0").expression("");
  d.equations = Session().integer("2").unknown_name("U").unknown_name("V");
  d.symmetry = Session().yes_no("y");
  // An empty session states that nothing is asked at this stage; the program is still expected to
  // contain ndel = 0.
  d.sources = Session();
  // F1, A1, RHO(1,1), RHO(1,2), then equation 2.
  d.coefficients = Session().yes_no("n").expressions({"", "Ux", "1.0", "0.0", "", "Vx", "0.0", "1.0"});
  d.initial_values = Session().expressions({"", "x"}).yes_no("n");
  // The left end is answered first and yes means fixed, so here the left end is free and the right
  // one fixed.
  d.endpoints = Session().yes_no("n").yes_no("y");
  // A pause and no expression: even with the right end fixed, message 100 is shown and no FB value
  // is asked.
  d.fixed_conditions = Session().pause();
  // The pause follows message 101, then the blank goes to GB1 and V to GB2, both at the left end.
  d.free_conditions = Session().pause().expressions({"", "V"});
  d.output_modification = Session().expressions({"", "", "", ""});
  const DriverRun run = run_complete(sandbox, d);

  // The i8z values run through both equations, F1, A1, F2, A2 as 1 to 4, while the RHO elements
  // are plain assignments without an index. The tdpza call comes after the second row because it
  // takes the finished 2 by 2 matrix. The empty last argument means that no Jacobian entries are
  // expected.
  const Lines pdes8z = concat({
      pde_heading(false, 2, kCommon, {"U", "V"}),
      framed(71),
      no_integral("INTEGRAL1", 1),
      framed(76),
      no_integral("BND. INTEGRAL1", -1),
      {"                          else"},
      framed(83),
      pde_coefficient_branches(concat({coefficient("F1", "i8z", 1, "yd8z", ""),
                                       coefficient("A1", "i8z", 2, "yd8z", "Ux"),
                                       {marker_comment("RHO")},
                                       matrix_element("RHO(1,1) =", "1.0"),
                                       matrix_element("RHO(1,2) =", "0.0"),
                                       coefficient("F2", "i8z", 3, "yd8z", ""),
                                       coefficient("A2", "i8z", 4, "yd8z", "Vx"),
                                       {marker_comment("RHO")},
                                       matrix_element("RHO(2,1) =", "0.0"),
                                       matrix_element("RHO(2,2) =", "1.0"),
                                       {"      call  tdpza (yd8z,i8z,uu8z,un8z,rho,2,neqn)"}}),
                               {}),
  });
  EXPECT_TRUE(
      same_lines(program_unit(run.main_f, "subroutine pdes8z (yd8z,i8z,j8z,kint8z,x,t)"), merged(pdes8z)));
  // Here i8z counts unknowns, not coefficients: U0 is 1 and stays blank, V0 is 2 and gets x.
  EXPECT_TRUE(same_lines(program_unit(run.main_f, "function u8z(i8z,x,t0)"),
                         merged(concat({initial_values_heading(false, kCommon, true),
                                        framed(94),
                                        coefficient("U0", "i8z", 1, "u8z", ""),
                                        coefficient("V0", "i8z", 2, "u8z", "x"),
                                        {"      return", "      end"}}))));
  // fb8z holds message 100 only; gb8z asks the conditions of the free end.
  EXPECT_TRUE(same_lines(
      program_unit(run.main_f, "function fb8z(i8z,iarc8z,x,t)"),
      merged(
          concat({fixed_conditions_heading(false, kCommon), framed(100), {"      return", "      end"}}))));
  // End 1 is free and carries the answers, blank and V. End 2 is fixed, yet gb8z still prints GB1
  // and GB2 there as blank models under the text of no_free_conditions.
  EXPECT_TRUE(same_lines(program_unit(run.main_f, "subroutine gb8z(gd8z,i8z,j8z,iarc8z,x,t)"),
                         merged(concat({free_conditions_heading(false, kCommon, {"U", "V"}),
                                        free_end(1, concat({framed(101), framed(108)}),
                                                 concat({coefficient("GB1", "i8z", 1, "gd8z", ""),
                                                         coefficient("GB2", "i8z", 2, "gd8z", "V")}),
                                                 {}),
                                        free_end(2, concat({no_free_conditions(2), framed(108)}),
                                                 concat({coefficient("GB1", "i8z", 1, "gd8z", ""),
                                                         coefficient("GB2", "i8z", 2, "gd8z", "")}),
                                                 {}),
                                        {"      return", "      end"}}))));

  // No "linear = .true.", no question about point sources.
  EXPECT_TRUE(contains_block(run.main_f,
                             merged(concat({
                                 {"      IDEG =          1", comment("   *******EIGENVALUE PROBLEM")},
                                 framed(12),
                                 {"      ITYPE = 3", comment(" "), comment(" P8Z = 0.0"), "      t0 = 0.0",
                                  "      dt = 1.0", "      crankn = .false.", "      noupdt = .true."},
                                 framed(13),
                                 {"      EVCMPX = .FALSE."},
                                 framed(14),
                                 {"      EV0R = 0.0"},
                                 assignment("EV0R =", "10.0"),
                                 framed(16),
                                 {"      NSTEPS = 25"},
                                 framed(67),
                                 {"      SYMM = .TRUE.", "      FDIFF = .FALSE."},
                                 integral_counts(0, 0),
                                 {"      ndel = 0"},
                                 framed(48),
                             }))));
  // The convergence test is expected with a C in column one, which makes it a comment in
  // fixed-form Fortran, so it has no effect until a user uncomments it. An eigenvalue problem
  // tests ECON8Z, where the nonlinear one tests NCON8Z.
  EXPECT_TRUE(contains_block(run.main_f,
                             merged(concat({workspace_and_solver(false),
                                            {"      if (itype.eq.4) go to 78755",
                                             comment("   *******UNCOMMENT TO POSTPROCESS ONLY IF CONVERGED"),
                                             "C      IF (.NOT.ECON8Z) GO TO 78755"},
                                            one_d_restart_hints_and_postprocessor_call(false)}))));
  EXPECT_FALSE(contains(run.main_f, "linear"));
  // Message 83 must follow the NBINT question directly. A point source question asked between them
  // would break the block.
  EXPECT_TRUE(
      contains_block(run.console, concat({integer_question("NBINT", "in the range 0 to 20"), {shown(83)}})));
  // The blank rule differs by problem type: kDefault after message 94 here, kDefaultToZero after
  // message 95 in the nonlinear test.
  EXPECT_TRUE(
      contains_block(run.console, concat({{shown(94)}, coefficient_question("U0", Blank::kDefault)})));
  // The first pause belongs to the fixed conditions and the second to the free ones, which matches
  // how the two sessions above are split.
  EXPECT_TRUE(contains_block(run.console, {shown(100), kPauseLine, shown(101), kPauseLine, shown(108)}));
}

}  // namespace
}  // namespace vasko::testing
