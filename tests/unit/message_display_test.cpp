/*
 * Builds small message catalogs in memory, shows messages from them and compares the lines on the
 * console with those copied into the generated program. The catalog, the variant and the names of
 * the unknowns are set on the TestState before show_message is called with it. The mode picks the
 * destinations, the variant picks among tagged lines, and names are filled in on untagged ones.
 * Console output is also paged, and a pause takes a line from the same console input that answers
 * come from.
 */
#include "catalog/message_display.h"

#include <gtest/gtest.h>

#include "run/console.h"
#include "run/run_error.h"
#include "tests/unit/test_state.h"

namespace vasko::unit {
namespace {

using enum DisplayMode;

using Lines = std::vector<std::string>;

const std::string kRuler = "C" + std::string(78, '#');
const std::string kPause = std::string(70, ' ') + "[RETURN]";

std::string shown(std::string_view text) { return "   " + pad(text, 72); }
// The copy is a FORTRAN comment line as wide as the ruler: 6 characters, 72 of text and the
// closing # make 79, like C and 78 #.
std::string copied(std::string_view text) { return "C     " + pad(text, 72) + "#"; }

// A catalog with message 1 made of the given lines and a dummy highest message.
std::string one_message(const std::vector<std::pair<char, std::string>>& lines) {
  std::string text;
  for (const auto& [variant, line] : lines) text += catalog_line(1, variant, line);
  // Message 2 is needed: the highest message of a catalog is not shown, so message 1 would stay
  // silent without one above it.
  return text + catalog_line(2, ' ', "dummy") + "9999\n";
}

TEST(MessageDisplay, FramedBlockInModeZero) {
  TestState t;
  t.catalog() = catalog_from(one_message({{' ', "Hello"}}));
  const OutputScope main_program = t.program().write_to(Output::MainScratch);
  show_message(t.state(), kShownAndCopied, 1);
  EXPECT_EQ(t.main_scratch(), (Lines{kRuler, "C     Hello" + std::string(67, ' ') + "#", kRuler}));
  EXPECT_EQ(t.console(), Lines{"   Hello" + std::string(67, ' ')});
}

struct ModeCase {
  int mode;
  bool console;
  bool program;
};

// Only 1 and 2 drop a destination; numbers that name no mode, here 5 and -1, act like 0.
TEST(MessageDisplay, ModesChooseConsoleAndProgram) {
  const ModeCase cases[] = {
      {0, true, true}, {1, true, false}, {2, false, true}, {5, true, true}, {-1, true, true}};
  for (const ModeCase& c : cases) {
    TestState t;
    t.catalog() = catalog_from(one_message({{' ', "first"}, {' ', "second"}}));
    const OutputScope subprograms = t.program().write_to(Output::SubScratch);
    show_message(t.state(), static_cast<DisplayMode>(c.mode), 1);
    const Lines console = c.console ? Lines{shown("first"), shown("second")} : Lines{};
    const Lines program = c.program ? Lines{kRuler, copied("first"), copied("second"), kRuler} : Lines{};
    EXPECT_EQ(t.console(), console) << c.mode;
    EXPECT_EQ(t.sub_scratch(), program) << c.mode;
  }
}

TEST(MessageDisplay, EmptyMessagesWriteNothingInAnyMode) {
  TestState t;
  t.catalog() =
      catalog_from(catalog_line(3, ' ', "three") + catalog_line(5, ' ', "highest") + "9999\n");
  const OutputScope main_program = t.program().write_to(Output::MainScratch);
  for (int mode : {0, 1, 2}) {
    // Number 5 has text but is the highest, so it writes nothing; 1, 2 and 4 are gaps, and 6 and
    // 1000 lie beyond. Not even the two rulers appear for these.
    for (int number : {1, 2, 4, 5, 6, 1000}) show_message(t.state(), static_cast<DisplayMode>(mode), number);
  }
  EXPECT_EQ(t.console(), Lines{});
  EXPECT_EQ(t.main_scratch(), Lines{});
}

// Variant n selects the nth letter, so 1 is A, 3 is C and 15 is O, while 0 selects no tagged line.
// P lies past the last variant letter, so its line counts as untagged and is shown for every
// variant here.
TEST(MessageDisplay, VariantLinesAreShownOnlyForTheirVariant) {
  const std::string catalog = one_message({{' ', "common"},
                                           {'A', "only A $$1 $x"},
                                           {'C', "only C"},
                                           {'O', "only O"},
                                           {'P', "P is no variant letter"},
                                           {' ', "tail"}});
  struct Case {
    int variant;
    Lines texts;
  } cases[] = {
      {0, {"common", "P is no variant letter", "tail"}},
      {1, {"common", "only A $$1 $x", "P is no variant letter", "tail"}},
      {3, {"common", "only C", "P is no variant letter", "tail"}},
      {15, {"common", "only O", "P is no variant letter", "tail"}},
      {2, {"common", "P is no variant letter", "tail"}},
  };
  for (const Case& c : cases) {
    TestState t;
    t.catalog() = catalog_from(catalog);
    t.state().answers.variant = c.variant;
    // Unknown 1 has a name here, so the $$1 that stays in the A line shows that tagged lines are
    // passed on as they stand.
    t.state().answers.unknowns[1] = {"U", 1};
    const OutputScope main_program = t.program().write_to(Output::MainScratch);
    show_message(t.state(), kShownAndCopied, 1);
    Lines console;
    Lines program{kRuler};
    for (const std::string& text : c.texts) {
      console.push_back(shown(text));
      program.push_back(copied(text));
    }
    program.push_back(kRuler);
    EXPECT_EQ(t.console(), console) << "variant " << c.variant;
    EXPECT_EQ(t.main_scratch(), program) << "variant " << c.variant;
  }
}

struct SubstitutionCase {
  std::string text;
  std::string result;
};

// A name shorter than the three characters it replaces lets the rest close up, and so does any
// other dollar that is removed. Column 72 stays out of this: a character there keeps its place, as
// in the case whose $$1 starts in column 70 and leaves only the 1.
TEST(MessageDisplay, NamesOfUnknownsAreFilledInAndDollarsRemoved) {
  const SubstitutionCase cases[] = {
      {"the $$1 equation", "the U equation"},
      {"the $$2 equation", "the VE equation"},
      {"the $$3 equation", "the VEL equation"},
      {"$$1,$$2,$$3", "U,VE,VEL"},
      {"glue$word $", "glueword "},
      {"x$y" + std::string(68, ' ') + "$", "xy" + std::string(69, ' ') + "$"},
      // Names are looked for from column 1 to 69 only.
      {std::string(67, ' ') + "$$1", std::string(67, ' ') + "U"},
      {std::string(68, ' ') + "$$1", std::string(68, ' ') + "U"},
      {std::string(69, ' ') + "$$1", std::string(71, ' ') + "1"},
      {std::string(66, ' ') + "$$3", std::string(66, ' ') + "VEL"},
  };
  for (const SubstitutionCase& c : cases) {
    TestState t;
    t.catalog() = catalog_from(one_message({{' ', c.text}}));
    t.state().answers.unknowns[1] = {"U", 1};
    t.state().answers.unknowns[2] = {"VE", 2};
    t.state().answers.unknowns[3] = {"VEL", 3};
    show_message(t.state(), kShown, 1);
    EXPECT_EQ(t.console(), Lines{shown(c.result)}) << '"' << c.text << '"';
  }
}

struct PagingCase {
  const char* label;
  int untagged;
  int tagged;  // variant B lines interleaved, not selected
  int variant;
  DisplayMode mode;
  std::vector<std::size_t> pauses_after;  // screen lines shown before each pause
};

// A pause follows as soon as a page is full, even if the message ends there: 44 lines pause after
// 22 and 44, 21 lines not at all. Lines kept off the screen do not count, while 21 untagged lines
// plus one selected B line reach 22.
TEST(MessageDisplay, PausesEveryTwentyTwoScreenLines) {
  const PagingCase cases[] = {
      {"21 lines", 21, 0, 0, kShownAndCopied, {}},
      {"22 lines", 22, 0, 0, kShownAndCopied, {22}},
      {"45 lines", 45, 0, 0, kShown, {22, 44}},
      {"44 lines", 44, 0, 0, kShown, {22, 44}},
      {"mode 2", 45, 0, 0, kCopied, {}},
      {"skipped lines do not count", 21, 10, 0, kShown, {}},
      {"selected variant lines count", 21, 1, 2, kShown, {22}},
  };
  for (const PagingCase& c : cases) {
    std::vector<std::pair<char, std::string>> lines;
    for (int k = 1; k <= c.untagged; ++k) {
      lines.push_back({' ', "line " + std::to_string(k)});
      if (k <= c.tagged) lines.push_back({'B', "tagged " + std::to_string(k)});
    }
    // One console line per pause, then a line that the next answer takes.
    TestState t(std::string(c.pauses_after.size(), '\n') + "next\n");
    t.catalog() = catalog_from(one_message(lines));
    t.state().answers.variant = c.variant;
    const OutputScope main_program = t.program().write_to(Output::MainScratch);
    show_message(t.state(), c.mode, 1);

    // The count runs on across pauses, so a second pause is noted as 44 and not 22.
    std::size_t shown_lines = 0;
    std::vector<std::size_t> pauses;
    for (const std::string& line : t.console()) {
      if (line == kPause) {
        pauses.push_back(shown_lines);
      } else {
        ++shown_lines;
      }
    }
    EXPECT_EQ(pauses, c.pauses_after) << c.label;
    // A pause that read nothing would leave a blank answer here, and one that read two lines would
    // use up "next".
    EXPECT_EQ(t.state().console.read_answer(4).text, "next")
        << c.label << ": pauses read exactly one line each";
    EXPECT_EQ(t.echo(), Lines{"next"}) << c.label << ": pauses are not logged";
  }
}

TEST(MessageDisplay, PauseOnShortPageLength) {
  TestState t("\n\n");
  t.catalog() = catalog_from(one_message({{' ', "a"}, {' ', "b"}, {' ', "c"}, {' ', "d"}}));
  t.state().console.set_page_length(2);
  show_message(t.state(), kShown, 1);
  EXPECT_EQ(t.console(), (Lines{shown("a"), shown("b"), kPause, shown("c"), shown("d"), kPause}));
}

}  // namespace
}  // namespace vasko::unit
