// The one-dimensional Galerkin generator, run end to end: the Jacobian, four
// entries per pair in pdes8z and two per pair in gb8z, or none with finite
// differences.
#include <gtest/gtest.h>

#include "tests/e2e/one_d_galerkin/one_d_galerkin_text.h"

namespace vasko::testing {
namespace {

using namespace one_d_galerkin;

// The dialogue comes from nonlinear_two_equations(), so the answers can be read here only through
// the expected text. Changing that helper means changing the expressions below as well.
TEST(OneDGalerkin, NonlinearTwoEquationsAskFourJacobianEntriesPerPairAndGbEntriesForJAndHundredPlusJ) {
  DriverSandbox sandbox(numbered_catalog());
  const DriverRun run = run_complete(sandbox, nonlinear_two_equations());

  // Rows 1 to 4 are F1, A1, F2, A2 and columns 1 to 4 are U, Ux, V, Vx. The entries are grouped by
  // equation and unknown, so F1 and A1 are finished for U before V begins. For example, F1 = Ux*V
  // gives V at (1,2) and Ux at (1,3), and F2 = U*V gives V at (3,1) and U at (3,3).
  const Lines pdes8z = concat({
      pde_heading(true, 0, kCommon, {"U", "V"}),
      framed(71),
      no_integral("INTEGRAL1", 1),
      framed(76),
      no_integral("BND. INTEGRAL1", -1),
      {"                          else"},
      framed(87),
      pde_coefficient_branches(
          concat({coefficient("F1", "i8z", 1, "yd8z", "Ux*V"), coefficient("A1", "i8z", 2, "yd8z", "Ux"),
                  coefficient("F2", "i8z", 3, "yd8z", "U*V"), coefficient("A2", "i8z", 4, "yd8z", "Vx")}),
          concat({
              jacobian_entry("F1.U", 1, 1, "yd8z", ""),
              jacobian_entry("F1.Ux", 1, 2, "yd8z", "V"),
              jacobian_entry("A1.U", 2, 1, "yd8z", ""),
              jacobian_entry("A1.Ux", 2, 2, "yd8z", "1.0"),
              jacobian_entry("F1.V", 1, 3, "yd8z", "Ux"),
              jacobian_entry("F1.Vx", 1, 4, "yd8z", ""),
              jacobian_entry("A1.V", 2, 3, "yd8z", ""),
              jacobian_entry("A1.Vx", 2, 4, "yd8z", ""),
              jacobian_entry("F2.U", 3, 1, "yd8z", "V"),
              jacobian_entry("F2.Ux", 3, 2, "yd8z", ""),
              jacobian_entry("A2.U", 4, 1, "yd8z", ""),
              jacobian_entry("A2.Ux", 4, 2, "yd8z", ""),
              jacobian_entry("F2.V", 3, 3, "yd8z", "U"),
              jacobian_entry("F2.Vx", 3, 4, "yd8z", ""),
              jacobian_entry("A2.V", 4, 3, "yd8z", ""),
              jacobian_entry("A2.Vx", 4, 4, "yd8z", "1.0"),
          })),
  });
  EXPECT_TRUE(
      same_lines(program_unit(run.main_f, "subroutine pdes8z (yd8z,i8z,j8z,kint8z,x,t)"), merged(pdes8z)));

  // Builds the eight entries of one end from the answers in the order asked: GB1 by U, Ux, V, Vx,
  // then GB2 the same way. Unknown j has column j and its derivative 100+j, so V is 2 and Vx is
  // 102. The list must hold eight strings, blanks included, because indexes 0 to 7 are read.
  const auto gb_entries = [](const Lines& answers) {
    return concat({jacobian_entry("GB1.U", 1, 1, "gd8z", answers[0]),
                   jacobian_entry("GB1.Ux", 1, 101, "gd8z", answers[1]),
                   jacobian_entry("GB1.V", 1, 2, "gd8z", answers[2]),
                   jacobian_entry("GB1.Vx", 1, 102, "gd8z", answers[3]),
                   jacobian_entry("GB2.U", 2, 1, "gd8z", answers[4]),
                   jacobian_entry("GB2.Ux", 2, 101, "gd8z", answers[5]),
                   jacobian_entry("GB2.V", 2, 2, "gd8z", answers[6]),
                   jacobian_entry("GB2.Vx", 2, 102, "gd8z", answers[7])});
  };
  // At the left end GB1 = U puts 1.0 at (1,1), the first answer, and GB2 = V-1.0 puts 1.0 at
  // (2,2), the seventh. The right end is asked too, as message 106 shows, but is answered with
  // blanks. Its text therefore differs from an unasked end only in the message, not in the
  // entries.
  const Lines gb8z = concat({
      free_conditions_heading(true, kCommon, {"U", "V"}),
      free_end(
          1, concat({framed(101), framed(108)}),
          concat({coefficient("GB1", "i8z", 1, "gd8z", "U"), coefficient("GB2", "i8z", 2, "gd8z", "V-1.0")}),
          gb_entries({"1.0", "", "", "", "", "", "1.0", ""})),
      free_end(2, concat({framed(106), framed(108)}),
               concat({coefficient("GB1", "i8z", 1, "gd8z", ""), coefficient("GB2", "i8z", 2, "gd8z", "")}),
               gb_entries({"", "", "", "", "", "", "", ""})),
      {"      return", "      end"},
  });
  EXPECT_TRUE(same_lines(program_unit(run.main_f, "subroutine gb8z(gd8z,i8z,j8z,iarc8z,x,t)"), merged(gb8z)));

  // Both ends free: fb8z holds models only.
  const Lines models =
      concat({coefficient("FB1", "i8z", 1, "fb8z", ""), coefficient("FB2", "i8z", 2, "fb8z", "")});
  // Message 103 stands here in place of the 102 used for a single equation, and the models are
  // named FB1 and FB2 instead of FB. Both ends share one list because their i8z values do not
  // depend on the side.
  EXPECT_TRUE(same_lines(program_unit(run.main_f, "function fb8z(i8z,iarc8z,x,t)"),
                         merged(concat({fixed_conditions_heading(true, kCommon),
                                        fixed_end(1, concat({no_fixed_conditions(1), framed(103)}), models),
                                        fixed_end(2, concat({no_fixed_conditions(2), framed(103)}), models),
                                        {"      return", "      end"}}))));
  // The third heading argument and the message both differ from the eigenvalue case, which has
  // true and 94 where this has false and 95.
  EXPECT_TRUE(same_lines(program_unit(run.main_f, "function u8z(i8z,x,t0)"),
                         merged(concat({initial_values_heading(true, kCommon, false),
                                        framed(95),
                                        coefficient("U0", "i8z", 1, "u8z", "1.0"),
                                        coefficient("V0", "i8z", 2, "u8z", ""),
                                        {"      return", "      end"}}))));

  // The main program: a nonlinear steady state without LINEAR, FDIFF asked,
  // the restart on another grid, then the convergence hint.
  EXPECT_TRUE(contains_block(run.main_f, merged(concat({
                                             framed(64),
                                             {"      IDEG =          1"},
                                             kSteadyStateHead,
                                             framed(24),
                                             {"      NSTEPS = 15"},
                                             framed(68),
                                             {"      SYMM = .FALSE."},
                                             framed(27),
                                             {"      FDIFF = .FALSE."},
                                             integral_counts(0, 0),
                                             {"      ndel = 0"},
                                             framed(48),
                                             {"      RESTRT = .TRUE."},
                                             framed(97),
                                             {"      GRIDID = .FALSE."},
                                             fixed_endpoint_lines(false, false),
                                         }))));
  // The steady state goes from the solver straight to the convergence hint, without the itype.eq.4
  // jump that the eigenvalue program has before it. The tabular output follows the postprocessor
  // call, and its IVAR of 4 is the upper end of the range offered on the console.
  EXPECT_TRUE(contains_block(run.main_f,
                             merged(concat({workspace_and_solver(true),
                                            {comment("   *******UNCOMMENT TO POSTPROCESS ONLY IF CONVERGED"),
                                             "C      IF (.NOT.NCON8Z) GO TO 78755"},
                                            one_d_restart_hints_and_postprocessor_call(true),
                                            {comment("   *******TABULAR OUTPUT")},
                                            framed(120),
                                            {"      IVAR =          4"}}))));
  // The search covers the whole main program, so it also rules out an assignment placed outside
  // the blocks matched above.
  EXPECT_FALSE(contains(run.main_f, "LINEAR"));

  // The questions in the order asked.
  EXPECT_TRUE(contains_block(run.console, concat({jacobian_question("F1", "U"),
                                                  jacobian_question("F1", "Ux"),
                                                  jacobian_question("A1", "U"),
                                                  jacobian_question("A1", "Ux"),
                                                  jacobian_question("F1", "V"),
                                                  jacobian_question("F1", "Vx"),
                                                  jacobian_question("A1", "V"),
                                                  jacobian_question("A1", "Vx"),
                                                  jacobian_question("F2", "U"),
                                                  jacobian_question("F2", "Ux"),
                                                  jacobian_question("A2", "U"),
                                                  jacobian_question("A2", "Ux"),
                                                  jacobian_question("F2", "V"),
                                                  jacobian_question("F2", "Vx"),
                                                  jacobian_question("A2", "V"),
                                                  jacobian_question("A2", "Vx"),
                                                  {shown(95)},
                                                  coefficient_question("U0", Blank::kDefaultToZero)})));
  // Both ends ask the same questions, so one list serves twice. It starts with the pause that
  // follows the side's own message, and for each condition it runs through U, Ux, V, Vx, the order
  // in which gb_entries takes its answers. Both GB values are asked before the first Jacobian
  // entry.
  const Lines free_end_questions = concat({{kPauseLine, shown(108)},
                                           coefficient_question("GB1", Blank::kDefaultToZero),
                                           coefficient_question("GB2", Blank::kDefaultToZero),
                                           jacobian_question("GB1", "U"),
                                           jacobian_question("GB1", "Ux"),
                                           jacobian_question("GB1", "V"),
                                           jacobian_question("GB1", "Vx"),
                                           jacobian_question("GB2", "U"),
                                           jacobian_question("GB2", "Ux"),
                                           jacobian_question("GB2", "V"),
                                           jacobian_question("GB2", "Vx")});
  // One unbroken block ties the left end, the right end and the start of postprocessing together,
  // so a stray question between the ends would fail here. Message 101 opens the left end and 106
  // the right one.
  EXPECT_TRUE(contains_block(run.console, concat({{shown(101)},
                                                  free_end_questions,
                                                  {shown(106)},
                                                  free_end_questions,
                                                  {shown(112)},
                                                  {"      Replace U for postprocessing?"}})));
  EXPECT_TRUE(contains_block(run.console, {"      Replace A1 for postprocessing?"}));
  EXPECT_TRUE(contains_block(run.console, {"      Replace A2 for postprocessing?"}));
  // The upper limit fits two variables for each equation: U and A1 for the first, V and A2 for the
  // second.
  EXPECT_TRUE(contains_block(run.console, integer_question("IVAR", "in the range 1 to 4")));
}

// With FDIFF the Jacobian branch of pdes8z stays empty.
TEST(OneDGalerkin, FiniteDifferenceJacobianLeavesTheJacobianBranchesEmpty) {
  DriverSandbox sandbox(numbered_catalog());
  GalerkinDialogue d;
  // Again a nonlinear steady state, because a no to linearity is what brings up the FDIFF question
  // answered next.
  d.problem = Session().integer("1").yes_no("n").expression("");
  d.fdiff = Session().yes_no("y");
  d.initial_values = Session().expression("").yes_no("n");
  // With both ends free, no FB value is asked and the session for the fixed conditions is empty.
  d.endpoints = Session().yes_no("n").yes_no("n");
  d.fixed_conditions = Session();
  // Each end takes one pause and one blank for GB. No answers for GB.U and GB.Ux follow, unlike
  // the run with FDIFF refused.
  d.free_conditions = Session().pause().expression("").pause().expression("");
  const DriverRun run = run_complete(sandbox, d);
  // F = 1.0 and A = Ux are not set in this test, so they come from what GalerkinDialogue holds by
  // default. The empty second argument is the point of the check: the coefficients are still
  // written, the derivatives are not.
  EXPECT_TRUE(contains_block(
      run.main_f, merged(pde_coefficient_branches(concat({coefficient("F", "i8z", 1, "yd8z", "1.0"),
                                                          coefficient("A", "i8z", 2, "yd8z", "Ux")}),
                                                  {}))));
  // The right end is checked because it was asked, as message 106 shows. Its section keeps the
  // blank GB and must have nothing in the place of the entries.
  EXPECT_TRUE(contains_block(run.main_f, merged(free_end(2, concat({framed(106), framed(107)}),
                                                         coefficient("GB", "i8z", 1, "gd8z", ""), {}))));
  EXPECT_FALSE(contains(run.console, "is a linear function of"));
}

}  // namespace
}  // namespace vasko::testing
