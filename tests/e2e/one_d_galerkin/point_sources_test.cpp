// The one-dimensional Galerkin generator, run end to end: a time-dependent
// problem with point sources and every FORTRAN block offer.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/one_d_galerkin/one_d_galerkin_text.h"

namespace vasko::testing {
namespace {

using namespace one_d_galerkin;

// One run serves all checks. Whole subprograms are cut out with program_unit and compared in full,
// while the main program and the console are searched for blocks. The expected values repeat the
// answers of time_dependent_with_point_sources, so the two must change together.
TEST(OneDGalerkin, TimeDependentPointSourcesAskPositionsInTheMainProgramAndAmplitudesInPdes8z) {
  DriverSandbox sandbox(numbered_catalog());
  // The dialogue type selects the Galerkin overload, which joins the steps before calling the
  // shared one.
  const DriverRun run = run_complete(sandbox, time_dependent_with_point_sources());

  // A comment line of 78 columns, the C and 77 blanks, expected after the FORTRAN block and again
  // between the amplitudes of the two equations.
  const std::string separator = "C" + std::string(77, ' ');
  // Under i8z = 0, kint8z picks the value: 1 is the first integral, -1 the first boundary integral
  // and 0 an amplitude, read from delamp by source and equation. Otherwise i8z picks the
  // coefficient: C(i,j) is -(100i+j), so C(2,1) is -201, while F and A of equation i are 2i-1 and
  // 2i, so F2 is 3 and A2 is 4. C(1,2) and C(2,1) were answered with blanks yet still have their
  // blocks. The final empty list stands for the Jacobian, which a linear problem does not ask for.
  const Lines pdes8z = concat({
      pde_heading(false, 0, kCommon, {"U", "V"}),
      framed(71),
      coefficient("INTEGRAL", "kint8z", 1, "yd8z", "U+V"),
      framed(76),
      coefficient("BND. INTEGRAL", "kint8z", -1, "yd8z", "Ux"),
      {"                if (kint8z.eq.0) then"},
      framed(81),
      {"      W8 = 2.0", separator},
      matrix_element("DELAMP(1,1) =", "1.0"),
      matrix_element("DELAMP(2,1) =", "W8"),
      {separator},
      matrix_element("DELAMP(1,2) =", "3.0"),
      matrix_element("DELAMP(2,2) =", "4.0"),
      {"      yd8z = delamp(idel8z,jdel8z)", "                endif", "                          else"},
      framed(91),
      pde_coefficient_branches(
          concat({coefficient("C(1,1)", "i8z", -101, "yd8z", "1.0"),
                  coefficient("C(1,2)", "i8z", -102, "yd8z", ""), coefficient("F1", "i8z", 1, "yd8z", ""),
                  coefficient("A1", "i8z", 2, "yd8z", "Ux"), coefficient("C(2,1)", "i8z", -201, "yd8z", ""),
                  coefficient("C(2,2)", "i8z", -202, "yd8z", "1.0"),
                  coefficient("F2", "i8z", 3, "yd8z", "U-V"), coefficient("A2", "i8z", 4, "yd8z", "Vx")}),
          {}),
  });
  // Comparing the whole unit also catches an extra line, which a block search would let pass.
  EXPECT_TRUE(
      same_lines(program_unit(run.main_f, "subroutine pdes8z (yd8z,i8z,j8z,kint8z,x,t)"), merged(pdes8z)));

  // These lines must follow one another in the order of the dialogue, from the degree to the ends.
  // FDIFF is .FALSE. although this linear problem never asks for it, and GRIDID is .TRUE. because
  // the restart was declined.
  EXPECT_TRUE(contains_block(
      run.main_f, merged(concat({
                      framed(64),
                      {"      IDEG =          3"},
                      time_dependent_set_up({.linear = true, .nsteps = "10"}, 65, false, false),
                      framed(69),
                      {"      SYMM = .TRUE.", "      FDIFF = .FALSE."},
                      integral_counts(1, 1),
                      framed(80),
                      {"      NDEL =          2"},
                      element("XD0(1) =", "0.25"),
                      element("XD0(2) =", "0.75"),
                      framed(48),
                      {"      RESTRT = .FALSE.",
                       comment("GRIDID = .FALSE. IF FINITE ELEMENT GRID CHANGES BETWEEN DUMP, RESTART"),
                       "      GRIDID = .TRUE."},
                      fixed_endpoint_lines(true, true),
                  }))));
  // The value is the 5 answered for nsave. This statement is matched with its padding to 38
  // columns and without merged, unlike the blocks above.
  EXPECT_TRUE(contains_block(run.main_f, concat({framed(53), {pad("      PARAMETER (NSAVE = 5)", 38)}})));
  // No LSQFIT in this generator, and no jump after a time-dependent solve.
  EXPECT_FALSE(contains(run.main_f, "lsqfit"));
  // Both spellings are checked because the generated program mixes lower-case and upper-case
  // statements.
  EXPECT_FALSE(contains(run.main_f, "LSQFIT"));
  EXPECT_FALSE(contains(run.main_f, "GO TO 78755"));

  // V0 was left blank but keeps its block at i8z = 2, after the default of 0.0 set in the heading.
  EXPECT_TRUE(same_lines(program_unit(run.main_f, "function u8z(i8z,x,t0)"),
                         merged(concat({initial_values_heading(false, kCommon, false),
                                        framed(96),
                                        coefficient("U0", "i8z", 1, "u8z", "sin(pi*x)"),
                                        coefficient("V0", "i8z", 2, "u8z", ""),
                                        {"      return", "      end"}}))));
  // Both ends fixed: fb8z asks FB at both, gb8z holds models only.
  EXPECT_TRUE(same_lines(program_unit(run.main_f, "function fb8z(i8z,iarc8z,x,t)"),
                         merged(concat({fixed_conditions_heading(false, kCommon),
                                        fixed_end(1, concat({framed(101), framed(103)}),
                                                  concat({coefficient("FB1", "i8z", 1, "fb8z", "0.0"),
                                                          coefficient("FB2", "i8z", 2, "fb8z", "1.0")})),
                                        fixed_end(2, concat({framed(106), framed(103)}),
                                                  concat({coefficient("FB1", "i8z", 1, "fb8z", ""),
                                                          coefficient("FB2", "i8z", 2, "fb8z", "")})),
                                        {"      return", "      end"}}))));
  // One list serves both ends, since neither was asked for free conditions and the blank models
  // are the same.
  const Lines models =
      concat({coefficient("GB1", "i8z", 1, "gd8z", ""), coefficient("GB2", "i8z", 2, "gd8z", "")});
  // The empty last argument leaves nothing between else and endif, as the linear problem has no
  // Jacobian entries.
  EXPECT_TRUE(same_lines(program_unit(run.main_f, "subroutine gb8z(gd8z,i8z,j8z,iarc8z,x,t)"),
                         merged(concat({free_conditions_heading(false, kCommon, {"U", "V"}),
                                        free_end(1, concat({no_free_conditions(1), framed(108)}), models, {}),
                                        free_end(2, concat({no_free_conditions(2), framed(108)}), models, {}),
                                        {"      return", "      end"}}))));
  // Four answers were typed but one line is expected: a blank replacement leaves nothing behind,
  // unlike a blank coefficient, which keeps its block. "U+V" was the third answer, hence
  // UPRINT(2).
  EXPECT_TRUE(same_lines(program_unit(run.main_f, "subroutine pmod8z(x,t,a)"),
                         merged(concat({output_modification_heading(false, kCommon, {"U", "V"}),
                                        framed(112),
                                        {comment("   DEFINE UPRINT(*),APRINT(*) HERE:")},
                                        element("UPRINT(2) =", "U+V"),
                                        {"      return", "      end"}}))));

  // The sources: positions with the main program, then the amplitudes with
  // a separator before the sources of each equation.
  EXPECT_TRUE(contains_block(run.console, concat({
                                              {shown(79), kYesNo, shown(80)},
                                              integer_question("NDEL", "in the range 1 to 20"),
                                              element_question("XD0(1) =", Blank::kRefused),
                                              element_question("XD0(2) =", Blank::kRefused),
                                              {shown(81)},
                                              block_offer("the Delta function amplitudes"),
                                              kFortranBlockHeader,
                                              {"", ""},
                                              matrix_element_question("DELAMP(1,1) =", Blank::kRefused),
                                              matrix_element_question("DELAMP(2,1) =", Blank::kRefused),
                                              {"", ""},
                                              matrix_element_question("DELAMP(1,2) =", Blank::kRefused),
                                              matrix_element_question("DELAMP(2,2) =", Blank::kRefused),
                                              {shown(91)},
                                          })));
  // The prompts come in the order in which the dialogue lists its answers, and a blank means zero
  // here, whereas the positions and amplitudes above refuse a blank.
  EXPECT_TRUE(contains_block(run.console, concat({coefficient_question("C(1,1)", Blank::kDefaultToZero),
                                                  coefficient_question("C(1,2)", Blank::kDefaultToZero),
                                                  coefficient_question("F1", Blank::kDefaultToZero),
                                                  coefficient_question("A1", Blank::kDefaultToZero)})));
  // The full list is compared, so a missing, extra or reordered offer fails. The boundary
  // conditions appear once per end, and free conditions are not offered because both ends are
  // fixed. The parentheses around the list keep its commas from splitting the macro's arguments.
  EXPECT_EQ(
      offered_blocks(run.console),
      (Lines{"the integrals?", "the boundary integrals?", "the Delta function amplitudes?",
             "these coefficients?", "the initial values?", "the boundary conditions (left endpoint only)?",
             "the boundary conditions (right endpoint only)?", "these variables?"}));
}

}  // namespace
}  // namespace vasko::testing
