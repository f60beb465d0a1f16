#include <gtest/gtest.h>

#include "dialogue/prompts.h"
#include "run/run_error.h"
#include "tests/unit/test_state.h"

namespace vasko::unit {
namespace {

using Lines = std::vector<std::string>;

const std::string kBar = "|----Enter constant or FORTRAN expression-----------------------|";
const std::string kRefusal = "|----Illegal blank line. Enter constant or FORTRAN expression---|";
const std::string kHint = "(Press [RETURN] to default)";

std::string continuation(const std::string& expression) { return "     & " + pad(expression, 65); }

TEST(ExpressionPrompt, AnswerIsWrittenAsNameLineAndContinuation) {
  TestState t("x**2\n");
  t.state().current = Output::MainScratch;
  ask_expression(t.state(), "NAME", false);
  EXPECT_EQ(t.console(), (Lines{"  NAME =" + std::string(13, ' ') + kHint, kBar}));
  // The whole 65-character answer: x**2 and 61 blanks, 72 columns in all.
  EXPECT_EQ(t.main_scratch(), (Lines{"      NAME =", "     & x**2" + std::string(61, ' ')}));
  EXPECT_EQ(t.main_scratch()[1].size(), 72u);
}

TEST(ExpressionPrompt, BlankAnswerKeepsTheDefaultWhenNotRequired) {
  TestState t("\n");
  t.state().current = Output::MainScratch;
  ask_expression(t.state(), "NPROB", false);
  EXPECT_EQ(t.main_scratch(), Lines{});
  EXPECT_EQ(t.console().size(), 2u);  // question and bar, no refusal
  EXPECT_EQ(t.echo(), Lines{pad("", 65)});
}

TEST(ExpressionPrompt, RequiredAnswerRefusesBlankLines) {
  TestState t("\n   \n tf*2 \n");
  t.state().current = Output::MainScratch;
  ask_expression(t.state(), "TF", true);
  EXPECT_EQ(t.console(), (Lines{"  TF =", kBar, kRefusal, kRefusal}));
  EXPECT_EQ(t.main_scratch(), (Lines{"      TF =", continuation(" tf*2 ")}));
}

TEST(ExpressionPrompt, LongAnswerIsCutToSixtyFiveCharacters) {
  const std::string typed(80, 'a');
  TestState t(typed + "\n");
  t.state().current = Output::MainScratch;
  ask_expression(t.state(), "X", true);
  EXPECT_EQ(t.main_scratch(), (Lines{"      X =", "     & " + std::string(65, 'a')}));
}

TEST(TitlePrompt, QuotesTheFortyCharacterAnswer) {
  const std::string full = "1234567890123456789012345678901234567890";
  struct Case {
    std::string typed;
    std::string quoted;
  } cases[] = {
      {full, full},
      {full + "overflow", full},
      {"Heat 'flow'", pad("Heat 'flow'", 40)},
  };
  for (const Case& c : cases) {
    TestState t(c.typed + "\n");
    t.state().current = Output::MainScratch;
    ask_title(t.state(), "TITLE", false);
    EXPECT_EQ(t.console(), (Lines{"  TITLE =" + std::string(13, ' ') + kHint, "|----Enter title or name---------------|"}));
    EXPECT_EQ(t.main_scratch(), Lines{"      TITLE = '" + c.quoted + "'"});
  }
}

TEST(TitlePrompt, BlankAnswerRefusedOnlyWhenRequired) {
  {
    TestState t("\nRun 1\n");
    t.state().current = Output::MainScratch;
    ask_title(t.state(), "TITLE", true);
    EXPECT_EQ(t.console(),
              (Lines{"  TITLE =", "|----Enter title or name---------------|", "|----Illegal blank line. Re-enter------|"}));
    EXPECT_EQ(t.main_scratch(), Lines{"      TITLE = '" + pad("Run 1", 40) + "'"});
  }
  {
    TestState t("\n");
    t.state().current = Output::MainScratch;
    ask_title(t.state(), "TITLE", false);
    EXPECT_EQ(t.main_scratch(), Lines{});
    EXPECT_EQ(t.echo(), Lines{pad("", 40)});
  }
}

TEST(ElementPrompt, LastBelowFirstAsksNothing) {
  TestState t("");  // any read would end the input
  t.state().current = Output::MainScratch;
  EXPECT_NO_THROW(ask_elements(t.state(), "UPRINT", 2, 1, true));
  EXPECT_EQ(t.console(), Lines{});
  EXPECT_EQ(t.main_scratch(), Lines{});
}

TEST(ElementPrompt, AsksEachIndexAndSkipsAllowedBlanks) {
  TestState t("a\n\nc\n");
  t.state().current = Output::MainScratch;
  ask_elements(t.state(), "UPRINT", 1, 3, false);
  const std::string hint = "   " + kHint;
  EXPECT_EQ(t.console(), (Lines{"  " + pad("UPRINT(1) =", 21) + hint, kBar, "  " + pad("UPRINT(2) =", 21) + hint, kBar,
                                "  " + pad("UPRINT(3) =", 21) + hint, kBar}));
  EXPECT_EQ(t.main_scratch(), (Lines{"      " + pad("UPRINT(1) =", 21), continuation("a"),
                                     "      " + pad("UPRINT(3) =", 21), continuation("c")}));
}

TEST(ElementPrompt, RequiredElementRefusesBlankAndCutsLongNames) {
  TestState t("\n1.5\n");
  t.state().current = Output::MainScratch;
  ask_elements(t.state(), "ABCDEFGHIJ", 12, 12, true);
  EXPECT_EQ(t.console(), (Lines{"  " + pad("ABCDEFG(12) =", 21), kBar, kRefusal}));
  EXPECT_EQ(t.main_scratch(), (Lines{"      " + pad("ABCDEFG(12) =", 21), continuation("1.5")}));
}

TEST(MatrixElementPrompt, SingleRowHasNoSeparators) {
  TestState t("a\nb\nc\n");
  t.state().current = Output::MainScratch;
  ask_matrix_elements(t.state(), "RHO", 1, 1, 1, 3, true);
  EXPECT_EQ(t.console(), (Lines{"  " + pad("RHO(1,1) =", 32), kBar, "  " + pad("RHO(1,2) =", 32), kBar,
                                "  " + pad("RHO(1,3) =", 32), kBar}));
  EXPECT_EQ(t.main_scratch(), (Lines{"      " + pad("RHO(1,1) =", 32), continuation("a"),
                                     "      " + pad("RHO(1,2) =", 32), continuation("b"),
                                     "      " + pad("RHO(1,3) =", 32), continuation("c")}));
}

TEST(MatrixElementPrompt, FirstIndexVariesFastestWithASeparatorPerGroup) {
  TestState t("11\n21\n12\n\n");
  t.state().current = Output::MainScratch;
  ask_matrix_elements(t.state(), "RHO", 1, 2, 1, 2, false);
  const std::string hint = "   " + kHint;
  EXPECT_EQ(t.console(), (Lines{"", "", "  " + pad("RHO(1,1) =", 32) + hint, kBar, "  " + pad("RHO(2,1) =", 32) + hint,
                                kBar, "", "", "  " + pad("RHO(1,2) =", 32) + hint, kBar,
                                "  " + pad("RHO(2,2) =", 32) + hint, kBar}));
  const std::string separator = "C" + std::string(77, ' ');
  EXPECT_EQ(t.main_scratch(), (Lines{separator, "      " + pad("RHO(1,1) =", 32), continuation("11"),
                                     "      " + pad("RHO(2,1) =", 32), continuation("21"), separator,
                                     "      " + pad("RHO(1,2) =", 32), continuation("12")}));
}

TEST(MatrixElementPrompt, TwoColumnIndexesAndEmptyRanges) {
  TestState t("x\n");
  t.state().current = Output::MainScratch;
  ask_matrix_elements(t.state(), "RHO", 10, 10, 1, 1, true);
  EXPECT_EQ(t.main_scratch(), (Lines{"      " + pad("RHO(10,1) =", 32), continuation("x")}));

  TestState u("");
  u.state().current = Output::MainScratch;
  EXPECT_NO_THROW(ask_matrix_elements(u.state(), "RHO", 1, 2, 3, 2, true));
  EXPECT_NO_THROW(ask_matrix_elements(u.state(), "RHO", 2, 1, 1, 2, true));
  EXPECT_EQ(u.console(), Lines{});
  EXPECT_EQ(u.main_scratch(), Lines{});
}

}  // namespace
}  // namespace vasko::unit
