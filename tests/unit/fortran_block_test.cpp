/*
 * Runs the dialogue that offers a FORTRAN block, feeding it scripted input through a TestState and
 * comparing what reaches the console, the echo and the subprogram scratch output. Each test sets
 * the run's level in the state, directs program output to the scratch, and only then calls
 * ask_fortran_block. The tests cover whether the question is asked, how entered lines are copied,
 * and the path that skips the question.
 */
#include <gtest/gtest.h>

#include "dialogue/prompts.h"
#include "tests/unit/test_state.h"

namespace vasko::unit {
namespace {

using Lines = std::vector<std::string>;

const Lines kOffer = {"", "  Do you want to write a FORTRAN block to define some parameters to be",
                      "   used in the definition of the initial values?", "|---- Enter yes or no"};
const Lines kInstructions = {" Remember to begin FORTRAN statements in column 7",
                             "|-----7-----Input FORTRAN now (type blank line to terminate)-----------|"};

Lines concat(Lines a, const Lines& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

struct LevelCase {
  BlockOffer run_level;  // chosen by the answer to message 10
  BlockOffer call_level;
  bool asks;
};

TEST(FortranBlock, OfferDependsOnTheLevels) {
  using enum BlockOffer;
  // A call at kAlways is asked under run levels kAlways and kOnRequest, one at kOnRequest only
  // under kOnRequest.
  const LevelCase cases[] = {
      {kAlways, kOnRequest, false}, {kAlways, kAlways, true},         {kOnRequest, kOnRequest, true},
      {kOnRequest, kAlways, true},  {kWithoutAsking, kAlways, false},
  };
  for (const LevelCase& c : cases) {
    TestState t(c.asks ? "no\n" : "");
    t.state().answers.fortran_block_level = c.run_level;
    const OutputScope subprograms = t.program().write_to(Output::SubScratch);
    ask_fortran_block(t.state(), c.call_level, "the initial values");
    EXPECT_EQ(t.console(), c.asks ? kOffer : Lines{})
        << static_cast<int>(c.run_level) << " " << static_cast<int>(c.call_level);
    EXPECT_EQ(t.sub_scratch(), Lines{});
    // The echo pads the two-letter answer to three columns.
    EXPECT_EQ(t.echo(), c.asks ? Lines{"no "} : Lines{});
  }
}

TEST(FortranBlock, LinesAreCopiedVerbatimInSeventyTwoColumns) {
  // 82 characters long, so the cut at column 72 keeps only the first digit of 11.0.
  const std::string long_line =
      "      x = 1.0 + 2.0 + 3.0 + 4.0 + 5.0 + 6.0 + 7.0 + 8.0 + 9.0 + 10.0 + 11.0 + 12.0";
  // The leading blank in " y" gets it refused, "yes" is then accepted, and the empty last line
  // ends the block.
  TestState t(" y\nyes\n      a = 1\nC a comment\n" + long_line + "\n     &  + 2\n\n");
  t.state().answers.fortran_block_level = BlockOffer::kOnRequest;
  const OutputScope subprograms = t.program().write_to(Output::SubScratch);
  ask_fortran_block(t.state(), BlockOffer::kOnRequest, "the initial values");
  Lines expected_console = kOffer;
  expected_console.push_back("|---- What?  yes or no, starting in first column please.");
  EXPECT_EQ(t.console(), concat(expected_console, kInstructions));
  EXPECT_EQ(t.sub_scratch(), (Lines{pad("      a = 1", 72), pad("C a comment", 72), long_line.substr(0, 72),
                                    pad("     &  + 2", 72)}));
}

TEST(FortranBlock, LevelZeroReadsAtOnceAndABlankFirstLineWritesNothing) {
  TestState t("\n");
  t.state().answers.fortran_block_level = BlockOffer::kAlways;
  const OutputScope subprograms = t.program().write_to(Output::SubScratch);
  ask_fortran_block(t.state(), BlockOffer::kWithoutAsking, " ");
  EXPECT_EQ(t.console(), kInstructions);
  EXPECT_EQ(t.sub_scratch(), Lines{});
  // The terminating blank line is still echoed, as 72 blanks, though it never reaches the scratch
  // output.
  EXPECT_EQ(t.echo(), Lines{pad("", 72)});
}

}  // namespace
}  // namespace vasko::unit
