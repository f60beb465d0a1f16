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
  int run_level;  // chosen by the answer to message 10
  int call_level;
  bool asks;
};

TEST(FortranBlock, OfferDependsOnTheLevels) {
  const LevelCase cases[] = {
      {2, 3, false}, {2, 2, true}, {3, 3, true}, {3, 2, true}, {0, 2, false},
  };
  for (const LevelCase& c : cases) {
    TestState t(c.asks ? "no\n" : "");
    t.state().answers.fortran_block_level = c.run_level;
    const OutputScope subprograms = t.program().write_to(Output::SubScratch);
    ask_fortran_block(t.state(), c.call_level, "the initial values");
    EXPECT_EQ(t.console(), c.asks ? kOffer : Lines{}) << c.run_level << " " << c.call_level;
    EXPECT_EQ(t.sub_scratch(), Lines{});
    EXPECT_EQ(t.echo(), c.asks ? Lines{"no "} : Lines{});
  }
}

TEST(FortranBlock, LinesAreCopiedVerbatimInSeventyTwoColumns) {
  const std::string long_line =
      "      x = 1.0 + 2.0 + 3.0 + 4.0 + 5.0 + 6.0 + 7.0 + 8.0 + 9.0 + 10.0 + 11.0 + 12.0";
  TestState t(" y\nyes\n      a = 1\nC a comment\n" + long_line + "\n     &  + 2\n\n");
  t.state().answers.fortran_block_level = 3;
  const OutputScope subprograms = t.program().write_to(Output::SubScratch);
  ask_fortran_block(t.state(), 3, "the initial values");
  Lines expected_console = kOffer;
  expected_console.push_back("|---- What?  yes or no, starting in first column please.");
  EXPECT_EQ(t.console(), concat(expected_console, kInstructions));
  EXPECT_EQ(t.sub_scratch(), (Lines{pad("      a = 1", 72), pad("C a comment", 72), long_line.substr(0, 72),
                                    pad("     &  + 2", 72)}));
}

TEST(FortranBlock, LevelZeroReadsAtOnceAndABlankFirstLineWritesNothing) {
  TestState t("\n");
  t.state().answers.fortran_block_level = 2;
  const OutputScope subprograms = t.program().write_to(Output::SubScratch);
  ask_fortran_block(t.state(), 0, " ");
  EXPECT_EQ(t.console(), kInstructions);
  EXPECT_EQ(t.sub_scratch(), Lines{});
  EXPECT_EQ(t.echo(), Lines{pad("", 72)});
}

}  // namespace
}  // namespace vasko::unit
