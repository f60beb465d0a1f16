/*
 * Checks the prompts that turn typed answers into FORTRAN assignments in the main program: single
 * expressions, titles, parameter values, and array elements with one or two indexes. A test feeds
 * answers through a TestState, directs output to MainScratch, calls a prompt, and compares the
 * console, the written lines and sometimes the echo log. An accepted expression becomes a name
 * line followed by a continuation line, while an allowed blank writes neither and so leaves the
 * default in force. Answers are cut to a fixed field, 65 characters for an expression and 40 for a
 * title. The label tests then pin down how element names are built and how they change from one
 * index to the next.
 */
#include <gtest/gtest.h>

#include <climits>

#include "dialogue/prompts.h"
#include "run/run_error.h"
#include "tests/unit/test_state.h"

namespace vasko::unit {
namespace {

using Lines = std::vector<std::string>;

const std::string kBar = "|----Enter constant or FORTRAN expression-----------------------|";
const std::string kRefusal = "|----Illegal blank line. Enter constant or FORTRAN expression---|";
// Holds no leading blanks because the gap differs by prompt: 13 blanks after a plain name's "=",
// but 3 after the padded label of an array element.
const std::string kHint = "(Press [RETURN] to default)";

// The line expected for an accepted expression. The & in column 6 marks a fixed-form continuation,
// and the 65 characters fill columns 8 to 72.
std::string continuation(const std::string& expression) { return "     & " + pad(expression, 65); }

TEST(ExpressionPrompt, AnswerIsWrittenAsNameLineAndContinuation) {
  TestState t("x**2\n");
  const OutputScope main_program = t.program().write_to(Output::MainScratch);
  ask_expression(t.state(), "NAME", Blank::kKeepsDefault);
  EXPECT_EQ(t.console(), (Lines{"  NAME =" + std::string(13, ' ') + kHint, kBar}));
  // The whole 65-character answer: x**2 and 61 blanks, 72 columns in all.
  EXPECT_EQ(t.main_scratch(), (Lines{"      NAME =", "     & x**2" + std::string(61, ' ')}));
  // 7 columns of prefix and 65 of answer give 72, the last column a fixed-form FORTRAN statement
  // may use.
  EXPECT_EQ(t.main_scratch()[1].size(), 72u);
}

// Nothing goes to the program, not even the name line, since a name with "=" and no continuation
// would be an incomplete statement. The log still receives the blank answer, padded to its 65
// columns, so a replay has a line for this question.
TEST(ExpressionPrompt, BlankAnswerKeepsTheDefaultWhenNotRequired) {
  TestState t("\n");
  const OutputScope main_program = t.program().write_to(Output::MainScratch);
  ask_expression(t.state(), "NPROB", Blank::kKeepsDefault);
  EXPECT_EQ(t.main_scratch(), Lines{});
  EXPECT_EQ(t.console().size(), 2u);  // question and bar, no refusal
  EXPECT_EQ(t.echo(), Lines{pad("", 65)});
}

// An empty line and a line of three blanks are both refused, and only the refusal is shown again,
// not the question. The blank before tf*2 survives: the answer is written as typed, not trimmed.
TEST(ExpressionPrompt, RequiredAnswerRefusesBlankLines) {
  TestState t("\n   \n tf*2 \n");
  const OutputScope main_program = t.program().write_to(Output::MainScratch);
  ask_expression(t.state(), "TF", Blank::kRefused);
  EXPECT_EQ(t.console(), (Lines{"  TF =", kBar, kRefusal, kRefusal}));
  EXPECT_EQ(t.main_scratch(), (Lines{"      TF =", continuation(" tf*2 ")}));
}

const std::string kExpressionCut =
    "|---- Only columns 1-65 kept; a FORTRAN block can define a longer expression";
const std::string kTitleCut = "|---- Only columns 1-40 kept: a title holds at most 40 characters";

// An answer cut to its field is said to be cut, on the line right after the
// read; the answer itself, the program and the log are those of the cut
// text, and so is its check: 65 letters are one name, longer than a name
// may be. Blanks beyond the field cut nothing.
TEST(ExpressionPrompt, LongAnswerIsCutToSixtyFiveCharactersAndTheCutIsSaid) {
  const std::string typed(80, 'a');
  TestState t(typed + "\n");
  const OutputScope main_program = t.program().write_to(Output::MainScratch);
  ask_expression(t.state(), "X", Blank::kRefused);
  EXPECT_EQ(t.console(),
            (Lines{"  X =", kBar, kExpressionCut,
                   "|---- Check: column 1: a name holds at most 63 characters; #< answers again"}));
  // The complaint about the name does not hold the answer back: it is written all the same, and
  // taking it back is left to the user.
  EXPECT_EQ(t.main_scratch(), (Lines{"      X =", "     & " + std::string(65, 'a')}));
  EXPECT_EQ(t.echo(), Lines{std::string(65, 'a')});
}

// One prompt and what it shows when its answer is too long. The expected console is the question,
// then the replayed answer if there is one, then the notice.
struct CutCase {
  const char* label;
  // A plain function pointer, so the lambdas in the table must capture nothing.
  void (*ask)(RunState&);
  int width;
  Lines console_before;  // the question and its bar, before the read
  // A reference, so it must be bound to a constant that outlives the table, not to a temporary
  // string.
  const std::string& notice;
};

// Stands below kBar, kHint and the two notices because building the table copies strings from
// them, and objects in one file are initialised in the order they are defined.
const CutCase kCutCases[] = {
    {"Expression",
     [](RunState& s) { ask_expression(s, "X", Blank::kKeepsDefault); },
     65,
     {"  X =" + std::string(13, ' ') + kHint, kBar},
     kExpressionCut},
    {"Element",
     [](RunState& s) { ask_elements(s, "XGRID", 2, 2, Blank::kRefused); },
     65,
     {"  " + pad("XGRID(2) =", 21), kBar},
     kExpressionCut},
    {"Coefficient",
     [](RunState& s) {
       ask_coefficient(s, {"F", 1, 1, 1, "yd8z", CoefficientMode::kRequired, "i8z"});
     },
     65,
     {" F =", kBar},
     kExpressionCut},
    {"JacobianEntry",
     [](RunState& s) {
       ask_jacobian_entry(s, {"F", 1, 1, "U", 1, 1, "yd8z", CoefficientMode::kRequired});
     },
     65,
     {" F.U =   (Press [RETURN] to default, if F is a linear function of U)", kBar},
     kExpressionCut},
    {"Title",
     [](RunState& s) { ask_title(s, "TITLE", Blank::kRefused); },
     40,
     {"  TITLE =", "|----Enter title or name---------------|"},
     kTitleCut},
};

// Runs each prompt four times: typed or replayed, with text or only blanks beyond the field. For a
// width of 65, "a+b" is padded to 65 columns, so "+c" begins in column 66 and is lost with a
// notice. Thirty blanks there lose nothing, and no notice may appear.
TEST(FieldCut, EveryExpressionAndTitlePromptSaysWhenTextWasCut) {
  for (const CutCase& c : kCutCases) {
    SCOPED_TRACE(c.label);
    const std::string field = pad("a+b", static_cast<std::size_t>(c.width));
    for (const bool from_script : {false, true}) {
      SCOPED_TRACE(from_script ? "replayed" : "typed");
      for (const std::string& tail : {std::string("+c"), std::string(30, ' ')}) {
        // For a replay the only typed line is "#", which hands the answers over to the script. The
        // "#" itself is not logged, so the echo below is the same both ways.
        TestState t(from_script ? "#\n" : field + tail + "\n");
        if (from_script) t.write_script(field + tail + "\n");
        const OutputScope main_program = t.program().write_to(Output::MainScratch);
        c.ask(t.state());
        Lines console = c.console_before;
        if (from_script) console.push_back(field);  // the replayed answer is shown
        if (tail != std::string(30, ' ')) console.push_back(c.notice);
        EXPECT_EQ(t.console(), console);
        EXPECT_EQ(t.echo(), Lines{field});
      }
    }
  }
}

// The value of a global parameter is an expression too.
TEST(FieldCut, AParameterValueCutIsSaid) {
  // The typed lines are the name A, its value and the blank line that ends the list. The cut drops
  // "*2" and leaves 65 ones, still a valid-looking value, which is why the user must be told.
  TestState t("A\n" + std::string(65, '1') + "*2\n\n");
  ask_parameter_names(t.state(), NameRules{"A", "A", {}});
  EXPECT_EQ(t.console(), (Lines{" Parameter name = (type blank line to terminate)", "  A      =", kBar,
                                kExpressionCut, " Parameter name = (type blank line to terminate)"}));
  EXPECT_EQ(t.main_scratch(), (Lines{"      A      =", "     & " + std::string(65, '1')}));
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
  // Exactly 40 characters give no notice, 48 give one, and a shorter title is padded so that the
  // quotes enclose 40 characters.
  for (const Case& c : cases) {
    TestState t(c.typed + "\n");
    const OutputScope main_program = t.program().write_to(Output::MainScratch);
    ask_title(t.state(), "TITLE", Blank::kKeepsDefault);
    Lines console = {"  TITLE =" + std::string(13, ' ') + kHint, "|----Enter title or name---------------|"};
    if (c.typed.size() > 40) console.push_back(kTitleCut);
    EXPECT_EQ(t.console(), console);
    EXPECT_EQ(t.main_scratch(), Lines{"      TITLE = '" + c.quoted + "'"});
  }
}

// Titles have a refusal text of their own, and a blank one is logged at 40 columns, not the 65 of
// an expression.
TEST(TitlePrompt, BlankAnswerRefusedOnlyWhenRequired) {
  {
    TestState t("\nRun 1\n");
    const OutputScope main_program = t.program().write_to(Output::MainScratch);
    ask_title(t.state(), "TITLE", Blank::kRefused);
    EXPECT_EQ(t.console(), (Lines{"  TITLE =", "|----Enter title or name---------------|",
                                  "|----Illegal blank line. Re-enter------|"}));
    EXPECT_EQ(t.main_scratch(), Lines{"      TITLE = '" + pad("Run 1", 40) + "'"});
  }
  {
    TestState t("\n");
    const OutputScope main_program = t.program().write_to(Output::MainScratch);
    ask_title(t.state(), "TITLE", Blank::kKeepsDefault);
    EXPECT_EQ(t.main_scratch(), Lines{});
    EXPECT_EQ(t.echo(), Lines{pad("", 40)});
  }
}

// An empty index range is allowed even when blanks are refused: there is no element to ask about,
// so nothing is read, shown or written.
TEST(ElementPrompt, LastBelowFirstAsksNothing) {
  TestState t("");  // any read would end the input
  const OutputScope main_program = t.program().write_to(Output::MainScratch);
  EXPECT_NO_THROW(ask_elements(t.state(), "UPRINT", 2, 1, Blank::kRefused));
  EXPECT_EQ(t.console(), Lines{});
  EXPECT_EQ(t.main_scratch(), Lines{});
}

// The blank for index 2 skips that element only: its question is shown, but no UPRINT(2) line is
// written, and the prompt goes on to index 3.
TEST(ElementPrompt, AsksEachIndexAndSkipsAllowedBlanks) {
  TestState t("a\n\nc\n");
  const OutputScope main_program = t.program().write_to(Output::MainScratch);
  ask_elements(t.state(), "UPRINT", 1, 3, Blank::kKeepsDefault);
  const std::string hint = "   " + kHint;
  EXPECT_EQ(t.console(),
            (Lines{"  " + pad("UPRINT(1) =", 21) + hint, kBar, "  " + pad("UPRINT(2) =", 21) + hint, kBar,
                   "  " + pad("UPRINT(3) =", 21) + hint, kBar}));
  EXPECT_EQ(t.main_scratch(), (Lines{"      " + pad("UPRINT(1) =", 21), continuation("a"),
                                     "      " + pad("UPRINT(3) =", 21), continuation("c")}));
}

// Only the first seven characters of the name are kept. The field of 21 is the widest label
// possible: 7 for the name, 1 for "(", 10 for the index and 3 for ") =".
TEST(ElementPrompt, RequiredElementRefusesBlankAndCutsLongNames) {
  TestState t("\n1.5\n");
  const OutputScope main_program = t.program().write_to(Output::MainScratch);
  ask_elements(t.state(), "ABCDEFGHIJ", 12, 12, Blank::kRefused);
  EXPECT_EQ(t.console(), (Lines{"  " + pad("ABCDEFG(12) =", 21), kBar, kRefusal}));
  EXPECT_EQ(t.main_scratch(), (Lines{"      " + pad("ABCDEFG(12) =", 21), continuation("1.5")}));
}

// The four numbers are the range of the first index, then that of the second. Separators depend on
// the first range: with a single value there is nothing to group.
TEST(MatrixElementPrompt, SingleRowHasNoSeparators) {
  TestState t("a\nb\nc\n");
  const OutputScope main_program = t.program().write_to(Output::MainScratch);
  ask_matrix_elements(t.state(), "RHO", 1, 1, 1, 3, Blank::kRefused);
  EXPECT_EQ(t.console(), (Lines{"  " + pad("RHO(1,1) =", 32), kBar, "  " + pad("RHO(1,2) =", 32), kBar,
                                "  " + pad("RHO(1,3) =", 32), kBar}));
  EXPECT_EQ(t.main_scratch(),
            (Lines{"      " + pad("RHO(1,1) =", 32), continuation("a"), "      " + pad("RHO(1,2) =", 32),
                   continuation("b"), "      " + pad("RHO(1,3) =", 32), continuation("c")}));
}

// The answers are named after their elements, so 21 must arrive at RHO(2,1) before 12 arrives at
// RHO(1,2). A new value of the second index opens a group, with two empty lines on the console and
// one comment line in the program. The final blank leaves RHO(2,2) out.
TEST(MatrixElementPrompt, FirstIndexVariesFastestWithASeparatorPerGroup) {
  TestState t("11\n21\n12\n\n");
  const OutputScope main_program = t.program().write_to(Output::MainScratch);
  ask_matrix_elements(t.state(), "RHO", 1, 2, 1, 2, Blank::kKeepsDefault);
  const std::string hint = "   " + kHint;
  EXPECT_EQ(
      t.console(),
      (Lines{"", "", "  " + pad("RHO(1,1) =", 32) + hint, kBar, "  " + pad("RHO(2,1) =", 32) + hint, kBar, "",
             "", "  " + pad("RHO(1,2) =", 32) + hint, kBar, "  " + pad("RHO(2,2) =", 32) + hint, kBar}));
  const std::string separator = "C" + std::string(77, ' ');
  EXPECT_EQ(t.main_scratch(), (Lines{separator, "      " + pad("RHO(1,1) =", 32), continuation("11"),
                                     "      " + pad("RHO(2,1) =", 32), continuation("21"), separator,
                                     "      " + pad("RHO(1,2) =", 32), continuation("12")}));
}

// A triangulation's rows: in each, the three vertex numbers after a
// separator and then the arc; the check is asked of the vertex numbers
// alone, and labels stay right across rows whose digits grow.
TEST(ElementRows, EachRowAsksEveryArrayInTurn) {
  TestState t("1\n2\n3\n-1\n4\n5\n6\n\n");
  const OutputScope main_program = t.program().write_to(Output::MainScratch);
  std::vector<std::string> checked;
  // Records the text of each value it is given and returns no message, which accepts the value, so
  // the list shows exactly which answers were checked and in what order.
  const ValueCheck vertex = [&](const ExpressionValue& value) -> std::optional<std::string> {
    checked.emplace_back(value.shown);
    return std::nullopt;
  };
  // The check is passed by address, so vertex must outlive the call. IARC gets none, which is why
  // its -1 is missing from the checked values. The last typed line is blank, so IARC(10) is asked
  // but not written.
  ask_element_rows(t.state(), 9, 10, Blank::kKeepsDefault,
                   {{.name = "IABC", .indexes = Indexes::kTwo, .last_j = 3, .check = &vertex}, {.name = "IARC"}});
  const std::string hint = "   " + kHint;
  // The labels of one row have different widths, 32 columns with two indexes and 21 with one, so
  // the hints do not line up between the arrays.
  const auto two = [&](const char* label) { return "  " + pad(label, 32) + hint; };
  const auto one = [&](const char* label) { return "  " + pad(label, 21) + hint; };
  EXPECT_EQ(t.console(), (Lines{"", "", two("IABC(1,9) ="), kBar, two("IABC(2,9) ="), kBar, two("IABC(3,9) ="),
                                kBar, one("IARC(9) ="), kBar, "", "", two("IABC(1,10) ="), kBar,
                                two("IABC(2,10) ="), kBar, two("IABC(3,10) ="), kBar, one("IARC(10) ="), kBar}));
  const std::string separator = "C" + std::string(77, ' ');
  EXPECT_EQ(t.main_scratch(),
            (Lines{separator, "      " + pad("IABC(1,9) =", 32), continuation("1"), "      " + pad("IABC(2,9) =", 32),
                   continuation("2"), "      " + pad("IABC(3,9) =", 32), continuation("3"),
                   "      " + pad("IARC(9) =", 21), continuation("-1"), separator,
                   "      " + pad("IABC(1,10) =", 32), continuation("4"), "      " + pad("IABC(2,10) =", 32),
                   continuation("5"), "      " + pad("IABC(3,10) =", 32), continuation("6")}));
  EXPECT_EQ(checked, (std::vector<std::string>{"1", "2", "3", "4", "5", "6"}));
}

TEST(MatrixElementPrompt, TwoColumnIndexesAndEmptyRanges) {
  TestState t("x\n");
  const OutputScope main_program = t.program().write_to(Output::MainScratch);
  ask_matrix_elements(t.state(), "RHO", 10, 10, 1, 1, Blank::kRefused);
  EXPECT_EQ(t.main_scratch(), (Lines{"      " + pad("RHO(10,1) =", 32), continuation("x")}));

  // Either range may be empty, the second in one call and the first in the other. The input is
  // empty too, so a read would end it, and not even a group separator may be left behind.
  TestState u("");
  const OutputScope u_main_program = u.program().write_to(Output::MainScratch);
  EXPECT_NO_THROW(ask_matrix_elements(u.state(), "RHO", 1, 2, 3, 2, Blank::kRefused));
  EXPECT_NO_THROW(ask_matrix_elements(u.state(), "RHO", 2, 1, 1, 2, Blank::kRefused));
  EXPECT_EQ(u.console(), Lines{});
  EXPECT_EQ(u.main_scratch(), Lines{});
}

// The label rule: the name in a field of 7, "(", each index in 10 columns,
// ")$=", all blanks removed, "$" turned into a blank, padded to the field.
struct LabelCase {
  const char* name;
  std::string array;
  std::vector<int> indexes;  // i, or j and i
  std::string label;
};

void PrintTo(const LabelCase& c, std::ostream* out) { *out << c.name; }

class ElementLabelTest : public ::testing::TestWithParam<LabelCase> {};

// Each index serves as both first and last, so exactly one element is asked and one answer is
// enough. The number of indexes picks the prompt and the field width.
TEST_P(ElementLabelTest, IsBuiltByTheLabelRule) {
  const LabelCase& c = GetParam();
  TestState t("x\n");
  const OutputScope main_program = t.program().write_to(Output::MainScratch);
  const std::size_t width = c.indexes.size() == 1 ? 21 : 32;
  if (c.indexes.size() == 1) {
    ask_elements(t.state(), c.array, c.indexes[0], c.indexes[0], Blank::kRefused);
  } else {
    ask_matrix_elements(t.state(), c.array, c.indexes[0], c.indexes[0], c.indexes[1], c.indexes[1], Blank::kRefused);
  }
  // Guards the table itself: a label mistyped there stops the test with its own message instead of
  // looking like a fault of the prompt.
  ASSERT_EQ(c.label.size(), width) << "the expected label must fill its field";
  EXPECT_EQ(t.console(), (Lines{"  " + c.label, kBar}));
  EXPECT_EQ(t.main_scratch(), (Lines{"      " + c.label, continuation("x")}));
}

// The order of the rule shows in P$Q: blanks are removed before "$" becomes one, so the blank made
// from the "$" in the name stays, as does the one before "=". INT_MIN needs eleven characters with
// its sign, one more than its field, and is shown as ten asterisks. The full matrix label adds up
// to 7 + 1 + 10 + 1 + 10 + 3 = 32.
INSTANTIATE_TEST_SUITE_P(
    Labels, ElementLabelTest,
    ::testing::Values(
        LabelCase{"BlanksInTheNameGo", "A B", {3}, pad("AB(3) =", 21)},
        LabelCase{"DollarBecomesABlank", "P$Q", {12}, pad("P Q(12) =", 21)},
        LabelCase{"TenDigitsFillTheField", "ABCDEFG", {1000000000}, "ABCDEFG(1000000000) ="},
        LabelCase{"NegativeIndex", "X", {-5}, pad("X(-5) =", 21)},
        LabelCase{"TooWideForTenColumns", "X", {INT_MIN}, pad("X(**********) =", 21)},
        LabelCase{"MatrixFillsItsField", "ABCDEFGHIJ", {1234567890, 1234567890}, "ABCDEFG(1234567890,1234567890) ="},
        LabelCase{"MatrixShortName", "R", {2, 31}, pad("R(2,31) =", 32)}),
    [](const ::testing::TestParamInfo<LabelCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vasko::unit

namespace vasko::unit {
namespace {

// A run of elements whose indexes gain a digit, turn from negative to
// positive or reach the largest integer: every label is the one the label
// rule gives its own indexes, whatever the label before it was.
struct LabelRun {
  const char* name;
  // The empty range 1 to 0 marks a run with one index; otherwise the first index runs over these
  // values inside each value of the second.
  int first_j, last_j;  // one index when first_j > last_j
  int first_i, last_i;
};

void PrintTo(const LabelRun& r, std::ostream* out) { *out << r.name; }

class ElementLabelRunTest : public ::testing::TestWithParam<LabelRun> {};

// Builds every expected label afresh with to_string, so a label derived wrongly from its
// predecessor cannot match.
TEST_P(ElementLabelRunTest, EachLabelFollowsTheRuleForItsIndexes) {
  const LabelRun& r = GetParam();
  const bool matrix = r.first_j <= r.last_j;
  Lines expected_console;
  std::string answers;
  // 64-bit counters, so that the step past a last index near INT_MAX cannot overflow.
  for (std::int64_t i = r.first_i; i <= r.last_i; ++i) {
    if (matrix && r.last_j > r.first_j) expected_console.insert(expected_console.end(), {"", ""});
    // With one index the upper bound is first_j itself, so the body runs once for each i and j
    // stays out of the label.
    for (std::int64_t j = r.first_j; j <= (matrix ? r.last_j : r.first_j); ++j) {
      const std::string label = matrix ? "Q(" + std::to_string(j) + "," + std::to_string(i) + ") ="
                                       : "Q(" + std::to_string(i) + ") =";
      expected_console.push_back("  " + pad(label, matrix ? 32 : 21));
      expected_console.push_back(kBar);
      answers += "x\n";
    }
  }
  // Holds one "x" for each expected question, so a prompt that asks too often runs out of input.
  TestState t(answers);
  const OutputScope main_program = t.program().write_to(Output::MainScratch);
  if (matrix) {
    ask_matrix_elements(t.state(), "Q", r.first_j, r.last_j, r.first_i, r.last_i, Blank::kRefused);
  } else {
    ask_elements(t.state(), "Q", r.first_i, r.last_i, Blank::kRefused);
  }
  EXPECT_EQ(t.console(), expected_console);
}

// The runs cross the places where a label changes length: 9 to 10, 99 to 100, -1 to 0 and
// 999999999 to 1000000000. In the 8 to 10 matrix the first index also falls back from two digits
// to one when the second goes from 99 to 100. The matrix with only 7 as first index must show no
// separators.
INSTANTIATE_TEST_SUITE_P(
    Runs, ElementLabelRunTest,
    ::testing::Values(LabelRun{"OneDigitToTwo", 1, 0, 8, 11}, LabelRun{"TwoDigitsToThree", 1, 0, 98, 101},
                      LabelRun{"NegativeToPositive", 1, 0, -11, 2},
                      LabelRun{"NineDigitsToTen", 1, 0, 999999998, 1000000001},
                      LabelRun{"UpToTheLargestInteger", 1, 0, INT_MAX - 2, INT_MAX - 1},
                      LabelRun{"MatrixFirstIndexGainsADigit", 8, 10, 99, 100},
                      LabelRun{"MatrixOfOneColumn", 7, 7, 9, 10}),
    [](const ::testing::TestParamInfo<LabelRun>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vasko::unit
