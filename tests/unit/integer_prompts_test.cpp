/*
 * Drives the integer, parameter and yes/no questions with typed lines handed to a TestState, then
 * compares the console, the log of answers and the generated program text. The range text and the
 * parsing of an answer are checked first on their own, by table. The dialogue tests build on both:
 * a refused answer uses up one input line and adds one console line, and the dialogue goes on
 * until a legal one comes. Tests that choose an output call write_to first and hold the returned
 * scope.
 */
#include <gtest/gtest.h>

#include <climits>

#include "dialogue/prompts.h"
#include "tests/unit/test_state.h"

namespace vasko::unit {
namespace {

using Lines = std::vector<std::string>;

std::string prompt_line(const std::string& range) { return "|---- Enter an integer value " + pad(range, 37); }
std::string illegal_line(const std::string& range) {
  return "|---- Illegal input.  Re-enter integer " + pad(range, 37);
}

struct RangeCase {
  int low;
  int high;
  std::string text;
};

// A bound of -10000 or less, or of 10000 or more, counts as open and is shown as infinity; -9999
// and 9999 are still closed. With both ends open the text is blank but keeps its 37 columns.
TEST(RangeText, DependsOnWhichBoundsAreClosed) {
  const RangeCase cases[] = {
      {0, 3, "in the range 0 to 3"},
      {1, 10000, "in the range 1 to +INFINITY"},
      {1, 99999, "in the range 1 to +INFINITY"},
      {-10000, 10, "in the range -INFINITY to 10"},
      {-20000, -1, "in the range -INFINITY to -1"},
      {-10000, 10000, ""},
      {-9999, 9999, "in the range -9999 to 9999"},
      {-5, -1, "in the range -5 to -1"},
      {1, 99, "in the range 1 to 99"},
  };
  for (const RangeCase& c : cases) {
    EXPECT_EQ(range_text(c.low, c.high), pad(c.text, 37)) << c.low << " " << c.high;
  }
}

struct ParseCase {
  std::string typed;
  bool legal;
  int value;
};

// A blank between digits holds a decimal place, so 1, blank, 2 is 102, and "1 0000000000" is 10 to
// the power 11, beyond an int. Blanks around the number and after the sign weigh nothing. A sign
// alone is a legal 0, while an all-blank answer is refused.
TEST(IntegerAnswer, DigitsAreWeighedByColumnAndSignsMustLead) {
  const ParseCase cases[] = {
      {"3", true, 3},
      {"12", true, 12},
      {"   12   ", true, 12},
      {" +3", true, 3},
      {"+3", true, 3},
      {"3+", false, 0},
      {"- 2", true, -2},
      {"-2", true, -2},
      {"1 2", true, 102},
      {"1  2", true, 1002},
      {"-", true, 0},
      {"  +", true, 0},
      {"", false, 0},
      {"   ", false, 0},
      {"1-2", false, 0},
      {"--2", false, 0},
      {"+-2", false, 0},
      {"x", false, 0},
      {"1.5", false, 0},
      {"12a", false, 0},
      {"\t3", false, 0},
      {"0", true, 0},
      {"0000000000000000000000042", true, 42},
      {"2147483647", true, INT_MAX},
      {"-2147483648", true, INT_MIN},
      {"2147483648", false, 0},
      {"-2147483649", false, 0},
      {"10000000000", false, 0},
      {"99999999999", false, 0},
      {"1 0000000000", false, 0},
  };
  for (const ParseCase& c : cases) {
    // No case expects 12345, so a legal answer that left value unset would fail the comparison
    // below.
    int value = 12345;
    const bool legal = parse_integer_answer(pad(c.typed, 72), value);
    EXPECT_EQ(legal, c.legal) << '"' << c.typed << '"';
    if (legal && c.legal) {
      EXPECT_EQ(value, c.value) << '"' << c.typed << '"';
    }
  }
}

TEST(IntegerPrompt, RepeatsUntilTheAnswerIsInRangeAndWritesTheAssignment) {
  // 4 is above the range, 3+ has its sign behind the digit, - 2 is a number but below 0, and the
  // blank line is none: four refusals before +3 is taken.
  TestState t("4\n3+\n- 2\n\n +3\n");
  const OutputScope main_program = t.program().write_to(Output::MainScratch);
  EXPECT_EQ(ask_integer(t.state(), "NINT", 0, 3), 3);
  const std::string range = "in the range 0 to 3";
  EXPECT_EQ(t.console(), (Lines{"  NINT =", prompt_line(range), illegal_line(range), illegal_line(range),
                                illegal_line(range), illegal_line(range)}));
  EXPECT_EQ(t.main_scratch(), Lines{"      NINT =          3"});
  EXPECT_EQ(t.echo(), (Lines{pad("4", 72), pad("3+", 72), pad("- 2", 72), pad("", 72), pad(" +3", 72)}));
}

TEST(IntegerPrompt, BlankNameShowsNoNameLineAndWritesNothing) {
  TestState t("2\n");
  const OutputScope main_program = t.program().write_to(Output::MainScratch);
  EXPECT_EQ(ask_integer(t.state(), " ", 1, 2), 2);
  EXPECT_EQ(t.console(), Lines{prompt_line("in the range 1 to 2")});
  EXPECT_EQ(t.main_scratch(), Lines{});
}

TEST(IntegerPrompt, NegativeValueIsRightJustifiedInTheAssignment) {
  TestState t("-75\n");
  const OutputScope main_program = t.program().write_to(Output::MainScratch);
  EXPECT_EQ(ask_integer(t.state(), "K", -100, 100), -75);
  EXPECT_EQ(t.main_scratch(), Lines{"      K =        -75"});
}

struct OpenBoundsCase {
  int low;
  int high;
  std::string range;
  std::string input;
  int value;
  int refusals;
};

// With 1 and 10000 the answer 0 is refused and 50000 is taken, since the upper end is open. Open
// ends still leave the limits of an int: 2147483648 and 99999999999 are both refused before
// -2147483648 passes.
TEST(IntegerPrompt, OpenBoundsAndValuesBeyondThirtyTwoBits) {
  const OpenBoundsCase cases[] = {
      {1, 10000, "in the range 1 to +INFINITY", "0\n50000\n", 50000, 1},
      {-10000, 10, "in the range -INFINITY to 10", "11\n-2000000\n", -2000000, 1},
      {-10000, 10000, "", "-123456789\n", -123456789, 0},
      {-10000, 10000, "", "2147483648\n99999999999\n-2147483648\n", INT_MIN, 2},
      {-10000, 10000, "", "2147483647\n", INT_MAX, 0},
  };
  for (const OpenBoundsCase& c : cases) {
    TestState t(c.input);
    EXPECT_EQ(ask_integer(t.state(), " ", c.low, c.high), c.value) << c.input;
    Lines expected{prompt_line(c.range)};
    // The question itself is not shown again; a refusal adds one line that carries the range.
    for (int k = 0; k < c.refusals; ++k) expected.push_back(illegal_line(c.range));
    EXPECT_EQ(t.console(), expected) << c.input;
  }
}

// The bracketed part is padded to 22 columns, so 6 blanks, the 10 characters of "PARAMETER " and
// that field give 38. No output is chosen here, so the line goes to the one a fresh state starts
// with.
TEST(ParameterPrompt, WritesTheParameterStatementInItsFullField) {
  TestState t("0\n12\n");
  EXPECT_EQ(ask_parameter(t.state(), "NEQN", 1, 99), 12);
  const std::string range = "in the range 1 to 99";
  EXPECT_EQ(t.console(), (Lines{"  NEQN =", prompt_line(range), illegal_line(range)}));
  const Lines main_f = t.main_f();
  ASSERT_EQ(main_f.size(), 1u);
  EXPECT_EQ(main_f[0], "      PARAMETER (NEQN = 12)" + std::string(11, ' '));
  EXPECT_EQ(main_f[0].size(), 38u);
}

TEST(ParameterPrompt, CutsALongNameToSevenCharacters) {
  TestState t("-4\n");
  const OutputScope subprograms = t.program().write_to(Output::SubScratch);
  ask_parameter(t.state(), "ABCDEFGHIJ", -10, 10);
  EXPECT_EQ(t.sub_scratch(), Lines{"      PARAMETER " + pad("(ABCDEFG = -4)", 22)});
}

struct YesNoCase {
  std::string input;
  bool answer;
  int refusals;
};

TEST(YesNoPrompt, OnlyTheFirstCharacterCounts) {
  // Column 1 alone decides: " y" is refused for its leading blank, and ja and 1 for their first
  // character.
  const YesNoCase cases[] = {
      {"yes\n", true, 0},       {"Y\n", true, 0},        {"y\n", true, 0},
      {"nonsense\n", false, 0}, {"no\n", false, 0},      {"N\n", false, 0},
      {" y\nn\n", false, 1},    {"\nx\nYES\n", true, 2}, {"ja\n1\n#x\nno\n", false, 2},
  };
  for (const YesNoCase& c : cases) {
    TestState t(c.input);
    const OutputScope main_program = t.program().write_to(Output::MainScratch);
    EXPECT_EQ(ask_yes_no(t.state().console), c.answer) << c.input;
    Lines expected{"|---- Enter yes or no"};
    for (int k = 0; k < c.refusals; ++k) {
      expected.push_back("|---- What?  yes or no, starting in first column please.");
    }
    // "#x" hands the answer to a replay script that is not there, and says so.
    if (std::string(c.input).find('#') != std::string::npos) {
      expected.push_back(
          "|---- vasko.in cannot be opened (No such file or directory); the answer is awaited at the console");
    }
    EXPECT_EQ(t.console(), expected) << c.input;
    EXPECT_EQ(t.main_scratch(), Lines{});
  }
}

TEST(YesNoPrompt, LogsThreeCharactersOfEachAnswer) {
  TestState t(" y\nnonsense\n");
  EXPECT_FALSE(ask_yes_no(t.state().console));
  EXPECT_EQ(t.echo(), (Lines{" y ", "non"}));
}

}  // namespace
}  // namespace vasko::unit
