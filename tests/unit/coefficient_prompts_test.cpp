/*
 * Puts coefficient and Jacobian entry questions to typed input, then compares what the console
 * showed with the FORTRAN lines written to the subprogram scratch output. A test loads its
 * TestState with the typed lines, directs output to SubScratch, asks a question and reads both
 * results back. The write_to result is held in a named variable so that it lives until the test
 * ends. A question leaves three lines: a marker with the label, an IF guard and the expression.
 * The last two are commented out when the default is kept or nothing is asked.
 */
#include <gtest/gtest.h>

#include "dialogue/prompts.h"
#include "run/run_error.h"
#include "tests/unit/test_state.h"

namespace vasko::unit {
namespace {

using Lines = std::vector<std::string>;

const std::string kBar = "|----Enter constant or FORTRAN expression-----------------------|";
const std::string kRefusal = "|----Illegal blank line. Enter constant or FORTRAN expression---|";
// Stands in for the expression line when there is no expression. The C in column 1 makes it a
// FORTRAN comment, and the & stays in column 6.
const std::string kInactiveTail = "C    & [DEFAULT SELECTED, DEFINITION COMMENTED OUT]";
const std::string kMarker = "C" + std::string(50, ' ');

struct ModeCase {
  const char* label;
  // An int, so that a case can hold values such as 7 and -1, which the test casts to
  // CoefficientMode.
  int mode;
  std::string input;
  Lines console;
  // True when an expression is accepted, which leaves the guard and its continuation as live
  // FORTRAN.
  bool active;
};

// Listings show a case by its label, not its bytes.
void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.label; }

class CoefficientModes : public ::testing::TestWithParam<ModeCase> {};

TEST_P(CoefficientModes, QuestionMarkerAndGuard) {
  const ModeCase& c = GetParam();
  TestState t(c.input);  // an unexpected read would end the input
  const OutputScope subprograms = t.program().write_to(Output::SubScratch);
  ask_coefficient(t.state(), {"F", 1, 2, 1, "yd8z", static_cast<CoefficientMode>(c.mode), "i8z"});
  EXPECT_EQ(t.console(), c.console);
  // The marker is expected in every mode, even when no question is shown.
  Lines expected{kMarker + "F1 DEFINED"};
  if (c.active) {
    expected.push_back("      if (i8z.eq.    1) yd8z =");
    expected.push_back("     & " + pad("2*F", 65));
  } else {
    expected.push_back("C     if (i8z.eq.    1) yd8z =");
    expected.push_back(kInactiveTail);
  }
  EXPECT_EQ(t.sub_scratch(), expected);
}

const std::string kDefaultHint = std::string(9, ' ') + "(Press [RETURN] to default)";
const std::string kDefaultZeroHint = std::string(9, ' ') + "(Press [RETURN] to default to 0)";

// Mode 0 refuses the blank line and reads again, so its input needs a second line. Modes 1 and 2
// accept a blank and differ only in the hint. Modes 3, 7 and -1 read nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, CoefficientModes,
    ::testing::Values(ModeCase{"RequiredRefusesBlank", 0, "\n2*F\n", {" F1 =", kBar, kRefusal}, true},
                      ModeCase{"DefaultAnswered", 1, "2*F\n", {" F1 =" + kDefaultHint, kBar}, true},
                      ModeCase{"DefaultKept", 1, "\n", {" F1 =" + kDefaultHint, kBar}, false},
                      ModeCase{"DefaultZeroAnswered", 2, "2*F\n", {" F1 =" + kDefaultZeroHint, kBar}, true},
                      ModeCase{"DefaultZeroKept", 2, "\n", {" F1 =" + kDefaultZeroHint, kBar}, false},
                      ModeCase{"NoQuestion", 3, "", {}, false},
                      ModeCase{"AboveRangeAsNoQuestion", 7, "", {}, false},
                      ModeCase{"BelowRangeAsNoQuestion", -1, "", {}, false}),
    [](const auto& info) { return std::string(info.param.label); });

// The third field decides whether the label has an index: with a count of 1 it is INTEGRAL, while
// F with index 1 of 2 gives F1.
TEST(CoefficientPrompt, CountOfOneShowsTheBareName) {
  TestState t("\nsin(x)\n");
  const OutputScope subprograms = t.program().write_to(Output::SubScratch);
  ask_coefficient(t.state(), {"INTEGRAL", 1, 1, 1, "yd8z", CoefficientMode::kRequired, "kint8z"});
  EXPECT_EQ(t.console(), (Lines{" INTEGRAL =", kBar, kRefusal}));
  EXPECT_EQ(t.sub_scratch(), (Lines{kMarker + "INTEGRAL DEFINED",
                                    "      if (kint8z.eq.    1) yd8z =", "     & " + pad("sin(x)", 65)}));
}

// The guard's number has a field of five columns: -1012 fills it, where 1 is written after four
// blanks.
TEST(CoefficientPrompt, TwoColumnIndexAndNegativeTestValue) {
  TestState t("\n");
  const OutputScope subprograms = t.program().write_to(Output::SubScratch);
  ask_coefficient(t.state(), {"F", 10, 12, -1012, "yd8z", CoefficientMode::kDefaultZero, "i8z"});
  EXPECT_EQ(t.console(), (Lines{" F10 =" + kDefaultZeroHint, kBar}));
  EXPECT_EQ(t.sub_scratch(),
            (Lines{kMarker + "F10 DEFINED", "C     if (i8z.eq.-1012) yd8z =", kInactiveTail}));
}

TEST(CoefficientPrompt, InactiveLinesKeepTheColumnsOfTheActiveDefinition) {
  TestState active("expr\n");
  const OutputScope subprograms = active.program().write_to(Output::SubScratch);
  ask_coefficient(active.state(), {"U0", 1, 1, 3, "u8z", CoefficientMode::kDefault, "i8z"});
  TestState inactive("\n");
  const OutputScope inactive_subprograms = inactive.program().write_to(Output::SubScratch);
  ask_coefficient(inactive.state(), {"U0", 1, 1, 3, "u8z", CoefficientMode::kDefault, "i8z"});

  const Lines on = active.sub_scratch();
  Lines off = inactive.sub_scratch();
  // Asserted, not expected, because the lines are indexed and changed below; a shorter result must
  // end the test here.
  ASSERT_EQ(on.size(), 3u);
  ASSERT_EQ(off.size(), 3u);
  EXPECT_EQ(off[0], on[0]);
  off[1][0] = ' ';
  EXPECT_EQ(off[1], on[1]);
  off[2][0] = ' ';
  EXPECT_EQ(off[2].substr(0, 7), on[2].substr(0, 7));  // "&" in column 6, expression from column 8
}

// A blank line is accepted here although the mode is kRequired, whereas ask_coefficient refuses
// one in that mode.
TEST(JacobianEntry, AskedInModeZeroWithABlankDefault) {
  TestState t("\n");
  const OutputScope subprograms = t.program().write_to(Output::SubScratch);
  ask_jacobian_entry(t.state(), {"F", 1, 2, "U", 1, 1, "yd8z", CoefficientMode::kRequired});
  EXPECT_EQ(t.console(),
            (Lines{" F1.U =   (Press [RETURN] to default, if F1 is a linear function of U)", kBar}));
  EXPECT_EQ(t.sub_scratch(), (Lines{kMarker + "F1.U DEFINED",
                                    "C     if (i8z.eq.    1.and.j8z.eq.    1) yd8z =", kInactiveTail}));
}

// With a count of 1 the label is F.VEL without an index, yet the guard still tests both i8z and
// j8z; the 4 appears only there.
TEST(JacobianEntry, AnswerGivesTheActiveDefinition) {
  TestState t("2*VEL\n");
  const OutputScope subprograms = t.program().write_to(Output::SubScratch);
  ask_jacobian_entry(t.state(), {"F", 1, 1, "VEL", 1, 4, "yd8z", CoefficientMode::kRequired});
  EXPECT_EQ(t.console(),
            (Lines{" F.VEL =   (Press [RETURN] to default, if F is a linear function of VEL)", kBar}));
  EXPECT_EQ(t.sub_scratch(),
            (Lines{kMarker + "F.VEL DEFINED",
                   "      if (i8z.eq.    1.and.j8z.eq.    4) yd8z =", "     & " + pad("2*VEL", 65)}));
}

// Mode 1 is included because it does put a question for a coefficient, but none for a Jacobian
// entry.
TEST(JacobianEntry, OtherModesAskNothing) {
  for (int mode : {1, 3, -2}) {
    TestState t("");
    const OutputScope subprograms = t.program().write_to(Output::SubScratch);
    ask_jacobian_entry(t.state(), {"G", 10, 12, "Uxx", 10, 30, "yd8z", static_cast<CoefficientMode>(mode)});
    EXPECT_EQ(t.console(), Lines{}) << mode;
    EXPECT_EQ(t.sub_scratch(), (Lines{kMarker + "G10.Uxx DEFINED",
                                      "C     if (i8z.eq.   10.and.j8z.eq.   30) yd8z =", kInactiveTail}))
        << mode;
  }
}

}  // namespace
}  // namespace vasko::unit
