// The one-dimensional Galerkin generator, run end to end: fixed and free
// ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/one_d_galerkin/one_d_galerkin_text.h"

namespace vasko::testing {
namespace {

using namespace one_d_galerkin;

// One run of the parameterized test. The single flag settles both ends, since the right end is
// fixed exactly when the left one is not. Both Lines fields hold the text for end 1 followed by
// end 2, because fb8z and gb8z print a section for each end whether or not it was asked.
struct EndCase {
  const char* name;
  bool left_fixed;
  Session answers;  // the FB and GB answers, pauses and block offers
  Lines fixed_conditions;
  Lines free_conditions;
};

// FB at the fixed end, GB and its two Jacobian entries at the free one;
// models of FB at the free end and of GB with its entries at the fixed one,
// even though the problem asks for a Jacobian.
std::vector<EndCase> end_cases() {
  const Lines fb_model = coefficient("FB", "i8z", 1, "fb8z", "");
  const Lines fb_asked = coefficient("FB", "i8z", 1, "fb8z", "0.0");
  const Lines gb_model = coefficient("GB", "i8z", 1, "gd8z", "");
  const Lines gb_asked = coefficient("GB", "i8z", 1, "gd8z", "Ux-1.0");
  // The unknown itself has j8z 1 and its derivative 101, so for one unknown the pair is GB.U at 1
  // and GB.Ux at 101.
  const Lines entries_model =
      concat({jacobian_entry("GB.U", 1, 1, "gd8z", ""), jacobian_entry("GB.Ux", 1, 101, "gd8z", "")});
  const Lines entries_asked =
      concat({jacobian_entry("GB.U", 1, 1, "gd8z", ""), jacobian_entry("GB.Ux", 1, 101, "gd8z", "1.0")});
  // The order is block offer, FB, pause, block offer, GB, GB.U, GB.Ux. With GB = Ux-1.0 the
  // derivative by U is zero and left blank, and the derivative by Ux is 1.0. One script serves
  // both cases because the fixed end is asked before the free one, whichever side it is on.
  const Session answers =
      Session().yes_no("n").expression("0.0").pause().yes_no("n").expressions({"Ux-1.0", "", "1.0"});
  // The first message of an asked section depends on the side, 101 for the left and 106 for the
  // right. The second depends on the function, 102 for FB and 107 for GB, and is also printed
  // above the models.
  return {
      {.name = "LeftFixedRightFree",
       .left_fixed = true,
       .answers = answers,
       .fixed_conditions = concat({fixed_end(1, concat({framed(101), framed(102)}), fb_asked),
                                   fixed_end(2, concat({no_fixed_conditions(2), framed(102)}), fb_model)}),
       .free_conditions =
           concat({free_end(1, concat({no_free_conditions(1), framed(107)}), gb_model, entries_model),
                   free_end(2, concat({framed(106), framed(107)}), gb_asked, entries_asked)})},
      {.name = "LeftFreeRightFixed",
       .left_fixed = false,
       .answers = answers,
       .fixed_conditions = concat({fixed_end(1, concat({no_fixed_conditions(1), framed(102)}), fb_model),
                                   fixed_end(2, concat({framed(106), framed(102)}), fb_asked)}),
       .free_conditions =
           concat({free_end(1, concat({framed(101), framed(107)}), gb_asked, entries_asked),
                   free_end(2, concat({no_free_conditions(2), framed(107)}), gb_model, entries_model)})},
  };
}

class OneDGalerkinEnds : public ::testing::TestWithParam<EndCase> {};

TEST_P(OneDGalerkinEnds, FixedEndsAskFbAndFreeEndsGbWithItsJacobian) {
  const EndCase& c = GetParam();
  DriverSandbox sandbox(numbered_catalog());
  GalerkinDialogue d;
  d.block_offers = Session().yes_no("y");
  // The 1 selects a steady state and the no makes it nonlinear, which is why an FDIFF answer
  // follows. Answering no there leads on to the Jacobian questions.
  d.problem = Session().integer("1").yes_no("n").expression("");
  d.fdiff = Session().yes_no("n");
  // The answers go to F.U, F.Ux, A.U and A.Ux in that order, so 1.0 is the derivative of A by Ux.
  d.jacobian = Session().expressions({"", "", "", "1.0"});
  // The leading no declines the block offer for the initial values; the blank after it answers U0.
  d.initial_values = Session().yes_no("n").expression("").yes_no("n");
  d.endpoints = Session().yes_no(c.left_fixed ? "y" : "n").yes_no(c.left_fixed ? "n" : "y");
  // The whole boundary script goes into this session and the next one stays empty, so the pause
  // and the answers for GB follow those for FB without a break.
  d.fixed_conditions = c.answers;
  d.free_conditions = Session();
  d.output_modification = Session().yes_no("n").expressions({"", ""});
  const DriverRun run = run_complete(sandbox, d);

  EXPECT_TRUE(contains_block(run.main_f, merged(fixed_endpoint_lines(c.left_fixed, !c.left_fixed))));
  EXPECT_TRUE(same_lines(
      program_unit(run.main_f, "function fb8z(i8z,iarc8z,x,t)"),
      merged(concat(
          {fixed_conditions_heading(false, kCommon), c.fixed_conditions, {"      return", "      end"}}))));
  EXPECT_TRUE(same_lines(program_unit(run.main_f, "subroutine gb8z(gd8z,i8z,j8z,iarc8z,x,t)"),
                         merged(concat({free_conditions_heading(false, kCommon, {"U"}),
                                        c.free_conditions,
                                        {"      return", "      end"}}))));
  // The fixed end's block offer in fb8z, the free end's in gb8z.
  const std::string fixed_side = c.left_fixed ? "left" : "right";
  const std::string free_side = c.left_fixed ? "right" : "left";
  // The list is compared in order, so it also proves that the fixed side is offered before the
  // free side when the fixed side is the right one.
  EXPECT_EQ(offered_blocks(run.console),
            (Lines{"these coefficients?", "the initial values?",
                   "the boundary conditions (" + fixed_side + " endpoint only)?",
                   "the boundary conditions (" + free_side + " endpoint only)?", "these variables?"}));
  // Both ends print a GB.Ux entry in gb8z, but the question may appear once, for the free end. Its
  // first line is enough to count by.
  EXPECT_EQ(count_lines(run.console, jacobian_question("GB", "Ux")[0]), 1u);
}

INSTANTIATE_TEST_SUITE_P(Ends, OneDGalerkinEnds, ::testing::ValuesIn(end_cases()), CaseName());

}  // namespace
}  // namespace vasko::testing
