#include "run/line_reader.h"

#include <gtest/gtest.h>

#include "catalog/message_display.h"
#include "run/run_error.h"
#include "tests/unit/test_state.h"

namespace vasko::unit {
namespace {

using Lines = std::vector<std::string>;

const std::string k80 = "12345678901234567890123456789012345678901234567890123456789012345678901234567890";

struct WidthCase {
  const char* label;
  std::string typed;  // one input line, without its newline
  int width;
  std::string expected;
  bool blank;
  bool nonblank_beyond_width;
};

void PrintTo(const WidthCase& c, std::ostream* os) { *os << c.label; }

class LineWidth : public ::testing::TestWithParam<WidthCase> {};

TEST_P(LineWidth, FromConsoleFillsTheBufferAndLogsIt) {
  const WidthCase& c = GetParam();
  TestState t(c.typed + "\n");
  const Answer answer = t.state().console.read_answer(c.width);
  EXPECT_EQ(answer.text, c.expected);
  EXPECT_EQ(answer.blank, c.blank);
  EXPECT_EQ(answer.typed, c.expected.find_last_not_of(' ') + 1);  // 0 when blank
  EXPECT_EQ(answer.nonblank_beyond_width, c.nonblank_beyond_width);
  EXPECT_EQ(t.echo(), Lines{c.expected});
  EXPECT_EQ(t.console(), Lines{});  // typed answers are not repeated
}

TEST_P(LineWidth, FromScriptFillsTheBufferShowsAndLogsIt) {
  const WidthCase& c = GetParam();
  TestState t("#\n");
  t.write_script(c.typed + "\n");
  const Answer answer = t.state().console.read_answer(c.width);
  EXPECT_EQ(answer.text, c.expected);
  EXPECT_EQ(answer.blank, c.blank);
  EXPECT_EQ(answer.typed, c.expected.find_last_not_of(' ') + 1);  // 0 when blank
  EXPECT_EQ(answer.nonblank_beyond_width, c.nonblank_beyond_width);
  EXPECT_EQ(t.echo(), Lines{c.expected});
  EXPECT_EQ(t.console(), Lines{c.expected});  // the user sees the replayed answer
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LineWidth,
    ::testing::Values(WidthCase{"LongLineCut", k80, 65, k80.substr(0, 65), false, true},
                      WidthCase{"EmptyLineIsBlank", "", 7, "       ", true, false},
                      WidthCase{"BlanksOnly", "   ", 4, "    ", true, false},
                      WidthCase{"ShortYesNoPadded", "y", 3, "y  ", false, false},
                      WidthCase{"FullYesNo", "yes", 3, "yes", false, false},
                      WidthCase{"LeadingBlankKept", " x", 4, " x  ", false, false},
                      WidthCase{"CarriageReturnDropped", "abc\r", 5, "abc  ", false, false},
                      WidthCase{"FullIntegerWidth", k80, 72, k80.substr(0, 72), false, true},
                      // What lies beyond the width is only known to be blank or not.
                      WidthCase{"BlanksBeyondTheWidth", "yes   ", 3, "yes", false, false},
                      WidthCase{"CarriageReturnJustBeyondTheWidth", "yes\r", 3, "yes", false, false},
                      WidthCase{"CarriageReturnInsideTheCutPart", "yes \r ", 3, "yes", false, true},
                      WidthCase{"CarriageReturnInsideTheWidthIsKept", "ab\rcd", 3, "ab\r", false, true},
                      WidthCase{"BlankWithTextBeyond", "   x", 3, "   ", true, true},
                      WidthCase{"LongBlankTail", "a" + std::string(10000, ' ') + "\r", 1, "a", false, false},
                      WidthCase{"TextAtTheEndOfALongBlankTail", "a" + std::string(10000, ' ') + "x", 1, "a",
                                false, true},
                      // The cut part is read in blocks of 4095 characters: a carriage
                      // return that ends one block is only text if more follows.
                      WidthCase{"CarriageReturnEndingABlockThenTheLineEnd",
                                "a" + std::string(4094, ' ') + "\r", 1, "a", false, false},
                      WidthCase{"CarriageReturnEndingABlockThenABlank", "a" + std::string(4094, ' ') + "\r ",
                                1, "a", false, true}),
    [](const auto& info) { return std::string(info.param.label); });

const std::string kNoScript =
    "|---- vasko.in cannot be opened (No such file or directory); the answer is awaited at the console";

TEST(LineReader, HashWithoutScriptSaysSoAndReadsTheNextConsoleLine) {
  TestState t("#\nabc\n#\ndef\n");
  EXPECT_EQ(t.state().console.read_answer(4).text, "abc ");
  // The script is opened once: one that appears later is never read, and a
  // later "#" falls back to the console at once, saying so again.
  t.write_script("late\n");
  EXPECT_EQ(t.state().console.read_answer(4).text, "def ");
  EXPECT_EQ(t.console(), (Lines{kNoScript, kNoScript}));
  EXPECT_EQ(t.echo(), (Lines{"abc ", "def "}));
  EXPECT_FALSE(t.state().console.gui_input());
}

TEST(LineReader, ConsoleHashSwitchesToTheScriptUntilItIsExhausted) {
  TestState t("first console\n#\nafter\n#\nlast\n");
  t.write_script("one\ntwo\n");
  EXPECT_EQ(t.state().console.read_answer(5).text, "first");
  EXPECT_EQ(t.state().console.read_answer(5).text, "one  ");
  EXPECT_EQ(t.state().console.read_answer(5).text, "two  ");
  EXPECT_EQ(t.state().console.read_answer(5).text, "after");  // script at its end
  // A later "#" finds the script still at its end and falls back at once.
  EXPECT_EQ(t.state().console.read_answer(5).text, "last ");
  EXPECT_EQ(t.console(),
            (Lines{"one  ", "two  ", "|---- vasko.in ended after 2 lines; the answers now come from the console",
                   "|---- vasko.in has no more lines (it ended after 2); the answer is awaited at the console"}));
  EXPECT_EQ(t.echo(), (Lines{"first", "one  ", "two  ", "after", "last "}));
}

TEST(LineReader, ScriptHashReturnsToConsoleAndConsoleHashResumesAfterIt) {
  TestState t("#\nc1\nc2\n#\n");
  t.write_script("s1\n#\ns2\n");
  EXPECT_EQ(t.state().console.read_answer(3).text, "s1 ");
  EXPECT_EQ(t.state().console.read_answer(3).text, "c1 ");  // the "#" line hands the pending prompt over
  EXPECT_EQ(t.state().console.read_answer(3).text, "c2 ");  // and the later ones
  EXPECT_EQ(t.state().console.read_answer(3).text, "s2 ");  // the line after the script's "#"
  EXPECT_EQ(t.console(),
            (Lines{"s1 ", "|---- Line 2 of vasko.in hands the answers to the console; # goes on with line 3", "s2 "}));
  EXPECT_EQ(t.echo(), (Lines{"s1 ", "c1 ", "c2 ", "s2 "}));
}

TEST(LineReader, GuiFlagIsSetOnlyByAConsoleLine) {
  {
    TestState t("#@\nv\n");
    t.state().console.read_answer(3);
    EXPECT_TRUE(t.state().console.gui_input()) << "console #@ without a script";
    EXPECT_EQ(t.echo(), Lines{"v  "});
  }
  {
    TestState t("#@\n");
    t.write_script("ans\n");
    EXPECT_EQ(t.state().console.read_answer(3).text, "ans");
    EXPECT_TRUE(t.state().console.gui_input()) << "console #@ with a script";
  }
  {
    TestState t("#\nc\n");
    t.write_script("#@\n");
    EXPECT_EQ(t.state().console.read_answer(3).text, "c  ");
    EXPECT_FALSE(t.state().console.gui_input()) << "script #@ only returns to the console";
    EXPECT_EQ(t.echo(), Lines{"c  "});
  }
  {
    TestState t("@#\n");
    t.state().console.read_answer(3);
    EXPECT_FALSE(t.state().console.gui_input());
  }
}

TEST(LineReader, ScriptLinesAreCutPaddedAndLoseTheirCarriageReturn) {
  TestState t("#\n");
  t.write_script("ab\r\n\r\nabcdefgh\r\n");
  const Answer first = t.state().console.read_answer(4);
  EXPECT_EQ(first.text, "ab  ");
  const Answer second = t.state().console.read_answer(4);
  EXPECT_EQ(second.text, "    ");
  EXPECT_TRUE(second.blank);
  EXPECT_EQ(t.state().console.read_answer(4).text, "abcd");
  EXPECT_EQ(t.echo(), (Lines{"ab  ", "    ", "abcd"}));
}

TEST(LineReader, PauseReadsTheConsoleEvenWhileTheScriptIsActiveAndIsNotLogged) {
  TestState t("#\npause answer\n");
  t.write_script("s1\ns2\n");
  EXPECT_EQ(t.state().console.read_answer(2).text, "s1");
  pause_for_return(t.state().console);
  EXPECT_TRUE(t.state().console.replaying());
  EXPECT_EQ(t.state().console.read_answer(2).text, "s2");
  EXPECT_EQ(t.echo(), (Lines{"s1", "s2"}));
  EXPECT_EQ(t.console(), (Lines{"s1", std::string(70, ' ') + "[RETURN]", "s2"}));
  // The pause consumed the one remaining console line.
  EXPECT_THROW(t.state().console.read_answer(2), RunError);
}

TEST(LineReader, EndOfConsoleInputIsARunError) {
  TestState t("");
  EXPECT_THROW(t.state().console.read_answer(3), RunError);

  // Also when the script runs out and the console has nothing left.
  TestState u("#\n");
  u.write_script("x\n");
  EXPECT_EQ(u.state().console.read_answer(1).text, "x");
  EXPECT_THROW(u.state().console.read_answer(1), RunError);
  EXPECT_EQ(u.echo(), Lines{"x"});
}

// Past the end of the console a pause has nothing to wait for: it passes
// (as often as it is reached) and logs nothing, while the next answer owed
// by the console still ends the run. Replayed answers are not owed by it.
TEST(LineReader, APauseAtTheEndOfTheConsoleInputPassesAndTheNextConsoleAnswerFails) {
  TestState t("#\n");
  t.write_script("s1\ns2\n");
  EXPECT_EQ(t.state().console.read_answer(2).text, "s1");
  pause_for_return(t.state().console);
  pause_for_return(t.state().console);
  EXPECT_EQ(t.state().console.read_answer(2).text, "s2");
  EXPECT_EQ(t.console(),
            (Lines{"s1", std::string(70, ' ') + "[RETURN]", std::string(70, ' ') + "[RETURN]", "s2"}));
  EXPECT_THROW(t.state().console.read_answer(2), RunError);
  EXPECT_EQ(t.echo(), (Lines{"s1", "s2"}));

  TestState u("");
  EXPECT_NO_THROW(u.state().console.pause());
  EXPECT_THROW(u.state().console.read_answer(3), RunError);
  EXPECT_EQ(u.echo(), Lines{});
}

// A line of 200 MB is skipped as it is read: the reader keeps the width it
// uses and nothing of the rest, on the console and in a pause alike.
constexpr std::size_t kEndless = 200u << 20;
constexpr long kMemoryBoundKib = 16 * 1024;

TEST(LineReader, AnEndlessConsoleLineKeepsOnlyTheWidthAndTheReaderGoesOn) {
  TestState t;
  LongLineSource source("abc", 'x', kEndless, "\nnext\n");
  t.console_input().rdbuf(&source);
  const long before = peak_memory_kib();
  const Answer answer = t.state().console.read_answer(65);
  EXPECT_LT(peak_memory_kib() - before, kMemoryBoundKib);
  EXPECT_EQ(answer.text, "abc" + std::string(62, 'x'));
  EXPECT_TRUE(answer.nonblank_beyond_width);
  EXPECT_EQ(t.state().console.read_answer(4).text, "next");
  EXPECT_EQ(t.echo(), (Lines{"abc" + std::string(62, 'x'), "next"}));
}

TEST(LineReader, AnEndlessPauseLineIsSkippedWithoutGrowing) {
  TestState t;
  LongLineSource source("", 'x', kEndless, "\nafter\n");
  t.console_input().rdbuf(&source);
  const long before = peak_memory_kib();
  t.state().console.pause();
  EXPECT_LT(peak_memory_kib() - before, kMemoryBoundKib);
  EXPECT_EQ(t.state().console.read_answer(5).text, "after");
}

}  // namespace
}  // namespace vasko::unit
