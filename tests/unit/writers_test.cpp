/*
 * Checks the fixed-form FORTRAN lines and the label and output bookkeeping behind them. A typical
 * test builds a TestState, makes an output current through an OutputScope, calls a writer and
 * compares the lines gathered for that output with ones put together by hand. The scope has to be
 * a named variable, because lines reach the chosen output only while it lives. Widths are counted
 * out in blanks and prefixes, so a shift of one column fails a comparison.
 */
#include "writer/writers.h"

#include <gtest/gtest.h>

#include "tests/unit/test_state.h"

namespace vasko::unit {
namespace {

using Lines = std::vector<std::string>;

// n characters that differ from their neighbours, so a cut at the wrong
// place shows.
std::string text_of(std::size_t n) {
  // The alphabet has 62 characters and then repeats. Position 66, where a second statement line
  // begins, holds alphabet[4], "E", and position 65 holds "D", so a cut one place off gives a
  // different text.
  const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcdefghijklmnopqrstuvwxyz";
  std::string text;
  for (std::size_t k = 0; k < n; ++k) text.push_back(alphabet[k % alphabet.size()]);
  return text;
}

// The pieces index into text_of(length): for length 100, {66, 34} says that the second line
// carries characters 66 to 99.
struct StatementCase {
  std::size_t length;
  std::vector<std::pair<std::size_t, std::size_t>> pieces;  // (start, count) per line
  bool lone_ampersand;                                      // a last line of "     &" alone
};

// The lengths sit on and beside the multiples of 66. Exactly 66 characters give a full line and
// then an empty continuation, while 132 and 198 end without one, so a loop that treats the
// multiples alike fails here.
TEST(StatementWriter, ContinuesEverySixtySixCharacters) {
  const StatementCase cases[] = {
      {1, {{0, 1}}, false},
      {65, {{0, 65}}, false},
      {66, {{0, 66}}, true},
      {67, {{0, 66}, {66, 1}}, false},
      {100, {{0, 66}, {66, 34}}, false},
      {132, {{0, 66}, {66, 66}}, false},
      {133, {{0, 66}, {66, 66}, {132, 1}}, false},
      {198, {{0, 66}, {66, 66}, {132, 66}}, false},
  };
  for (const StatementCase& c : cases) {
    const std::string text = text_of(c.length);
    TestState t;
    const OutputScope main_program = t.program().write_to(Output::MainScratch);
    write_statement(t.program(), text);
    Lines expected;
    for (std::size_t k = 0; k < c.pieces.size(); ++k) {
      // A first line has six blanks, a continuation an "&" in column 6. With 66 characters of text
      // either line ends at column 72, the last one that fixed-form FORTRAN reads as statement
      // text.
      expected.push_back((k == 0 ? "      " : "     &") + text.substr(c.pieces[k].first, c.pieces[k].second));
    }
    if (c.lone_ampersand) expected.push_back("     &");
    EXPECT_EQ(t.main_scratch(), expected) << "length " << c.length;
    for (const std::string& line : t.main_scratch()) EXPECT_LE(line.size(), 72u);
  }
}

TEST(StatementWriter, OneBlankGivesSevenBlanksAndTrailingBlanksCount) {
  TestState t;
  const OutputScope main_program = t.program().write_to(Output::MainScratch);
  write_statement(t.program(), " ");
  // 72 characters leave 6 after the first 66. These are blanks, yet they still make a continuation
  // line, which shows that the text is not trimmed before it is cut.
  write_statement(t.program(), pad("x = 1", 72));
  EXPECT_EQ(t.main_scratch(),
            (Lines{"       ", "      " + pad("x = 1", 66), "     &" + std::string(6, ' ')}));
}

// The style is a plain number rather than a CommentStyle, so that 0 and 9 can be cast and shown to
// give the same line as 4.
struct CommentCase {
  int style;
  std::size_t width;
  Lines lines;
};

// The widths follow from the frame around the 72-character body: 6 + 72 + 1 = 79 for style 1, 6 +
// 72 = 78 for style 2, 7 + 72 = 79 for style 3 and 2 + 72 = 74 for the others.
TEST(CommentWriter, StylesAndWidths) {
  const std::string body = pad("Hello", 72);
  const std::string ruler = "C" + std::string(78, '#');
  const CommentCase cases[] = {
      {1, 79, {ruler, "C     " + body + "#", ruler}},
      {2, 78, {"C     " + body}},
      {3, 79, {"C!     " + body}},
      {4, 74, {"C!" + body}},
      {0, 74, {"C!" + body}},
      {9, 74, {"C!" + body}},
  };
  for (const CommentCase& c : cases) {
    TestState t;
    const OutputScope subprograms = t.program().write_to(Output::SubScratch);
    write_comment(t.program(), static_cast<CommentStyle>(c.style), "Hello");
    EXPECT_EQ(t.sub_scratch(), c.lines) << "style " << c.style;
    for (const std::string& line : t.sub_scratch()) EXPECT_EQ(line.size(), c.width) << "style " << c.style;
  }
}

TEST(CommentWriter, TextIsCutToSeventyTwoCharacters) {
  const std::string long_text = text_of(80);
  TestState t;
  const OutputScope subprograms = t.program().write_to(Output::SubScratch);
  write_comment(t.program(), CommentStyle::kPlainComment, long_text);
  write_comment(t.program(), CommentStyle::kDormantLabelled, long_text);
  // A short text after two long ones must be followed by 71 blanks, so nothing of an earlier text
  // may remain in the line.
  write_comment(t.program(), CommentStyle::kPlainComment, "x");
  EXPECT_EQ(t.sub_scratch(), (Lines{"C     " + long_text.substr(0, 72), "C!" + long_text.substr(0, 72),
                                    "C     x" + std::string(71, ' ')}));
}

TEST(SeparatorWriter, TwoEmptyConsoleLinesAndOneBlankComment) {
  TestState t;
  const OutputScope main_program = t.program().write_to(Output::MainScratch);
  write_separator(t.program(), t.state().console);
  EXPECT_EQ(t.console(), (Lines{"", ""}));
  EXPECT_EQ(t.main_scratch(), Lines{"C" + std::string(77, ' ')});
}

TEST(GuiMarker, WrittenOnlyWhenTheFlagIsSet) {
  // A console line beginning with "#@" sets the flag (and, without a
  // script, the answer comes from the next console line, which the console
  // says).
  TestState t("#@\nx\n");
  const OutputScope main_program = t.program().write_to(Output::MainScratch);
  write_gui_marker(t.program(), t.state().console);
  EXPECT_EQ(t.main_scratch(), Lines{});
  // The first marker call found the flag unset and wrote nothing. Reading takes in the "#@" line,
  // so the second call must write: 1 + 40 + 20 + 18 = 79 characters.
  t.state().console.read_answer(3);
  ASSERT_TRUE(t.state().console.gui_input());
  write_gui_marker(t.program(), t.state().console);
  const std::string marker = "C" + std::string(40, '-') + "-> INPUT FROM GUI <-" + std::string(18, '-');
  EXPECT_EQ(t.main_scratch(), Lines{marker});
  EXPECT_EQ(t.main_scratch()[0].size(), 79u);
  EXPECT_EQ(t.console(),
            Lines{"|---- vasko.in cannot be opened (No such file or directory); the answer is awaited at the console"});
}

// The postprocessor template spells out labels 78753 and 78754 in its own texts, so the counter
// has to begin above them.
TEST(LabelCounter, FirstLabelsOfARun) {
  TestState t;
  EXPECT_EQ(t.program().next_label(), 78755);
  EXPECT_EQ(t.program().next_label(), 78756);
  EXPECT_EQ(t.program().next_label(), 78757);
}

TEST(ImplicitStatement, FollowsThePrecisionFlag) {
  TestState t;
  const OutputScope subprograms = t.program().write_to(Output::SubScratch);
  write_implicit(t.program());
  t.program().set_double_precision(true);
  write_implicit(t.program());
  EXPECT_EQ(t.sub_scratch(),
            (Lines{"      implicit real (a-h,o-z)", "      implicit double precision (a-h,o-z)"}));
}

TEST(PrecisionRule, SinglePrecisionFormKeepsTheWidthOfLibraryNames) {
  const std::pair<std::string, std::string> cases[] = {
      {"call dtdp1x(", "call  tdp1x("},
      {"common/dtdp14/", "common/ tdp14/"},
      {"u8z = dtdpxx()", "u8z =  tdpxx()"},
      {"double precision uu8z", "real uu8z"},
      {"double precision uu8z(3,neqnmx)", "real uu8z(3,neqnmx)"},
      {"common /dtdp27/ a; common /dtdp46/ b", "common / tdp27/ a; common / tdp46/ b"},
      {"double precision x, double precision y", "real x, real y"},
      {"pi = 4.0*atan(1.d0)", "pi = 4.0*atan(1.d0)"},
  };
  // One state serves the whole table, so each pass sets the flag before either comparison instead
  // of relying on what the previous pass left.
  TestState t;
  for (const auto& [double_form, single_form] : cases) {
    t.program().set_double_precision(false);
    EXPECT_EQ(t.program().precision_form(double_form), single_form);
    t.program().set_double_precision(true);
    EXPECT_EQ(t.program().precision_form(double_form), double_form);
  }
}

TEST(WriteLine, GoesToTheCurrentOutputOnly) {
  TestState t;
  t.program().write_line("to main.f");
  const OutputScope main_program = t.program().write_to(Output::MainScratch);
  // The trailing blanks are expected back unchanged, so this comparison sees the line as written,
  // without padding.
  t.program().write_line("to main scratch   ");
  const OutputScope subprograms = t.program().write_to(Output::SubScratch);
  t.program().write_line("to sub scratch");
  EXPECT_EQ(t.main_f(), Lines{"to main.f"});
  EXPECT_EQ(t.main_scratch(), Lines{"to main scratch   "});
  EXPECT_EQ(t.sub_scratch(), Lines{"to sub scratch"});
}

// A scope keeps its output current while it lives, inner scopes first, and
// each end makes the output current again that was current before it.
TEST(OutputScope, RestoresTheOutputThatWasCurrentBefore) {
  TestState t;
  ProgramText& program = t.program();
  EXPECT_EQ(program.current(), Output::MainF);
  {
    const OutputScope main_program = program.write_to(Output::MainScratch);
    program.write_line("main 1");
    {
      const OutputScope subprograms = program.write_to(Output::SubScratch);
      program.write_line("sub");
      {
        const OutputScope main_f = program.write_to(Output::MainF);
        program.write_line("main.f 1");
      }
      EXPECT_EQ(program.current(), Output::SubScratch);
    }
    program.write_line("main 2");
    {
      // The same output again: its end leaves it current.
      const OutputScope again = program.write_to(Output::MainScratch);
      program.write_line("main 3");
    }
    EXPECT_EQ(program.current(), Output::MainScratch);
  }
  EXPECT_EQ(program.current(), Output::MainF);
  program.write_line("main.f 2");
  // Each output keeps its own order however the scopes interleave: "main.f 1", written three
  // scopes deep, stands before "main.f 2", written after they have ended.
  EXPECT_EQ(t.main_f(), (Lines{"main.f 1", "main.f 2"}));
  EXPECT_EQ(t.main_scratch(), (Lines{"main 1", "main 2", "main 3"}));
  EXPECT_EQ(t.sub_scratch(), Lines{"sub"});
}

}  // namespace
}  // namespace vasko::unit
