/*
 * Runs the dialogues that ask for global parameters and for unknowns, and checks which names are
 * taken, what reason a refusal gives, and what is stored, logged and written. Both apply a
 * NameRules value: the letters for one-letter names, the letters that may begin longer ones, and
 * the reserved names. A parameter name is followed by its value, and the list ends at a blank line
 * or at the limit; unknowns are asked by number up to a given count. Both compare a new name with
 * those already in the answers, so whichever dialogue runs first keeps the name.
 */
#include <gtest/gtest.h>

#include "dialogue/prompts.h"
#include "run/run_error.h"
#include "sections/program_units.h"
#include "tests/unit/test_state.h"

namespace vasko::unit {
namespace {

using Lines = std::vector<std::string>;

// The letter sets of the zero-dimensional generator.
const NameRules kParameterRules{
    "ABCDEFGHOPQRSUVWXYZabcdefghopqrsuvwxyzIJKLMNijklmn",
    "ABCDEFGHOPQRSTUVWXYZabcdefghopqrstuvwxyzIJKLMNijklmn",
    {"PI ", "Pi ", "pI ", "pi ", "DT ", "Dt ", "dT ", "dt ", "TF ", "Tf ", "tF ", "tf ", "T0 ", "t0 "}};
const NameRules kUnknownRules{"ABCDEFGHOPQRSUVWXYZabcdefghopqrsuvwxyz",
                              "ABCDEFGHOPQRSTUVWXYZabcdefghopqrstuvwxyz",
                              {"PI ", "Pi ", "pI ", "pi "}};

const std::string kAskName = " Parameter name = (type blank line to terminate)";
const std::string kBadParameter = "|---- Illegal parameter name, re-enter in columns 1-6";
const std::string kBadUnknown = "|---- Illegal variable name, re-enter in columns 1-3";
const std::string kBar = "|----Enter constant or FORTRAN expression-----------------------|";

struct ParameterNameCase {
  std::string typed;
  bool accepted;
  std::string reason = "";  // the rule a refused name broke
};

// The reasons shown after a refusal, for the zero-dimensional letter sets:
// a one-letter name is any letter but T, a longer one begins with any.
const std::string kNotAOneLetterName = " is not a one-letter name here: those are A-S, U-Z, in either case";
const std::string kReserved = " is reserved for the generated program";
const std::string kNotAFirstLetter = " here: it begins with one of A-Z, in either case";

// A blank after PI is enough for the reserved check: "PI X" is refused while PIEX passes. Seven
// columns are read for a name of at most six, so ABCDEFG is seen to be too long instead of being
// cut to a legal name. A character that cannot be printed is given by its number.
TEST(ParameterNames, LetterSetsAndReservedNames) {
  const ParameterNameCase cases[] = {
      {"T", false, "'T'" + kNotAOneLetterName},
      {"t", false, "'t'" + kNotAOneLetterName},
      {"TF", false, "TF" + kReserved},
      {"tf", false, "tf" + kReserved},
      {"Tf", false, "Tf" + kReserved},
      {"T0", false, "T0" + kReserved},
      {"DT", false, "DT" + kReserved},
      {"dT", false, "dT" + kReserved},
      {"PI", false, "PI" + kReserved},
      {"pi", false, "pi" + kReserved},
      {"TFX", true},
      {"PIE", true},
      {"T1", true},
      {"I", true},
      {"n", true},
      {"A", true},
      {"ABCDEF", true},
      {"ABCDEFG", false, "a parameter name holds at most 6 characters"},
      {" A", false, "a name begins in column 1"},
      {" PIE", false, "a name begins in column 1"},
      {"1A", false, "a longer name cannot begin with '1'" + kNotAFirstLetter},
      {"_X", false, "a longer name cannot begin with '_'" + kNotAFirstLetter},
      {"\x01X", false, "a longer name cannot begin with character 1" + kNotAFirstLetter},
      {"A B", true},
      {"PI X", false, "PI" + kReserved},
      {"PIEX", true},
  };
  for (const ParameterNameCase& c : cases) {
    // An accepted name needs a value; a refused one is asked again, then
    // the blank line ends the dialogue.
    TestState t(c.typed + "\n" + (c.accepted ? "1.0\n" : "") + "\n");
    ask_parameter_names(t.state(), kParameterRules);
    EXPECT_EQ(t.state().answers.parameters.count(), c.accepted ? 1 : 0) << '"' << c.typed << '"';
    const Lines console = t.console();
    if (c.accepted) {
      ASSERT_GE(console.size(), 2u);
      EXPECT_NE(console[1], kBadParameter) << '"' << c.typed << '"';
      // An entry carries its own leading comma and six columns, so the common statement is simply
      // the entries joined after pi.
      EXPECT_EQ(t.state().answers.parameters.entries[0], "," + pad(c.typed, 6));
    } else {
      EXPECT_EQ(console, (Lines{kAskName, kBadParameter, "|---- " + c.reason, kAskName}))
          << '"' << c.typed << '"';
    }
  }
}

TEST(ParameterNames, IntegerNameGetsANoteOnConsoleAndInTheProgram) {
  TestState t("I\n\n2\n\n");
  ask_parameter_names(t.state(), kParameterRules);
  EXPECT_EQ(t.program().current(), Output::MainF);  // the output the dialogue found
  EXPECT_EQ(t.console(),
            (Lines{kAskName, " Note: I      must be an integer.", "  I      =", kBar,
                   "|----Illegal blank line. Enter constant or FORTRAN expression---|", kAskName}));
  // The value goes on a continuation line: & stands in column 6, and 65 columns from column 8 end
  // at 72, the last one that fixed-form FORTRAN reads.
  EXPECT_EQ(t.main_scratch(), (Lines{pad("C      Note: I      must be an integer.", 78),
                                     "      I      =", "     & " + pad("2", 65)}));
  EXPECT_EQ(t.state().answers.parameters.entries, Lines{",I     "});
}

// BETA is defined through A, so the generated statements must keep the order of the answers. The
// dialogue writes them to the main scratch although MainF is current, and leaves MainF current
// afterwards.
TEST(ParameterNames, DefinitionsGoToTheMainScratchInOrder) {
  TestState t("A\npi/2\nBETA\n3*A\n\n");
  const OutputScope main_f = t.program().write_to(Output::MainF);
  ask_parameter_names(t.state(), kParameterRules);
  EXPECT_EQ(t.program().current(), Output::MainF);  // the output the dialogue found
  EXPECT_EQ(t.main_scratch(), (Lines{"      A      =", "     & " + pad("pi/2", 65),
                                     "      BETA   =", "     & " + pad("3*A", 65)}));
  EXPECT_EQ(t.main_f(), Lines{});
  EXPECT_EQ(t.echo(), (Lines{"A      ", pad("pi/2", 65), "BETA   ", pad("3*A", 65), "       "}));
  // MainF is still the current output, so the scratch is chosen here to put the common line behind
  // the definitions.
  const OutputScope main_program = t.program().write_to(Output::MainScratch);
  write_parameter_common(t.program(), t.state().answers.parameters);
  EXPECT_EQ(t.main_scratch().back(), "      common/parm8z/ pi,A     ,BETA  ");
}

TEST(ParameterNames, BlankFirstAnswerDefinesNothing) {
  TestState t("\n");
  // An entry from before must go: the dialogue starts a fresh list, so a blank first answer leaves
  // a common statement with pi alone.
  t.state().answers.parameters.entries = {",OLD   "};
  ask_parameter_names(t.state(), kParameterRules);
  EXPECT_EQ(t.state().answers.parameters.count(), 0);
  EXPECT_EQ(t.main_scratch(), Lines{});
  EXPECT_EQ(t.console(), Lines{kAskName});
  const OutputScope main_program = t.program().write_to(Output::MainScratch);
  write_parameter_common(t.program(), t.state().answers.parameters);
  EXPECT_EQ(t.main_scratch(), Lines{"      common/parm8z/ pi"});
}

TEST(ParameterNames, TheLimitEndsTheDialogueWithoutAnotherQuestion) {
  std::string input;
  for (int k = 1; k <= GlobalParameters::kLimit; ++k) input += "P" + std::to_string(k) + "\n1\n";
  TestState t(input);  // nothing after the last value: another read would end the input
  EXPECT_NO_THROW(ask_parameter_names(t.state(), kParameterRules));
  // The input above follows kLimit, so this written-out number is what fails when the limit
  // changes.
  EXPECT_EQ(t.state().answers.parameters.count(), 176);
  EXPECT_EQ(t.state().answers.parameters.entries.back(), ",P176  ");
  EXPECT_EQ(t.console().back(), " Limit on number of global parameters reached");
}

// A name given twice, as FORTRAN compares names: without regard to case
// and blanks. The second is refused like an illegal name and logged like
// any refused answer; a name that merely begins like another is new.
struct RepeatedNameCase {
  const char* first;
  const char* second;
  bool refused;
};

const RepeatedNameCase kRepeatedNames[] = {
    {"ALPHA", "ALPHA", true}, {"ALPHA", "alpha", true},   {"Alpha", "aLPHa", true}, {"AB", "A B", true},
    {"A", "a", true},         {"ALPHA", "ALPHAX", false}, {"AB", "ABC", false},     {"U", "U1", false},
};

TEST(ParameterNames, ANameGivenBeforeIsRefused) {
  for (const RepeatedNameCase& c : kRepeatedNames) {
    const std::string second = c.second;
    // A refused name gets no value line, so the blank line that ends the dialogue follows it
    // directly; an accepted one takes the 2 first.
    TestState t(std::string(c.first) + "\n1\n" + second + "\n" + (c.refused ? "" : "2\n") + "\n");
    ask_parameter_names(t.state(), kParameterRules);
    SCOPED_TRACE(std::string(c.first) + " then " + second);
    EXPECT_EQ(t.state().answers.parameters.count(), c.refused ? 1 : 2);
    const Lines console = t.console();
    ASSERT_GE(console.size(), 6u);
    EXPECT_EQ(console[4] == kBadParameter, c.refused);
    // The reason says who has the name, and how it was spelled if otherwise.
    const std::string spelled = second == c.first ? "" : ", " + std::string(c.first);
    if (c.refused) {
      EXPECT_EQ(console[5], "|---- " + second + " is already the name of a global parameter" + spelled);
    }
    const Lines echo = t.echo();
    ASSERT_GE(echo.size(), 3u);
    EXPECT_EQ(echo[2], pad(second, 7));
  }
}

TEST(UnknownNames, ANameGivenBeforeIsRefused) {
  for (const RepeatedNameCase& c : kRepeatedNames) {
    const std::string second = c.second;
    // Unknown names have 3 columns, and a blank in column 2 makes "A B" the
    // one-letter name A.
    if (std::string(c.first).size() > 3 || second.size() > 3 || second.find(' ') == 1) continue;
    // Two unknowns are asked, so an accepted second name ends the dialogue, while a refused one
    // needs the W for the question asked again.
    TestState t(std::string(c.first) + "\n" + second + "\n" + (c.refused ? "W\n" : ""));
    ask_unknown_names(t.state(), kUnknownRules, 2);
    SCOPED_TRACE(std::string(c.first) + " then " + second);
    EXPECT_EQ(t.state().answers.unknowns[2].text, c.refused ? "W" : second);
    const std::string reason = "|---- " + second + " is already the name of unknown 1" +
                               (second == c.first ? "" : ", " + std::string(c.first));
    EXPECT_EQ(t.console(), c.refused ? (Lines{" U1 =", " U2 =", kBadUnknown, reason, " U2 ="})
                                     : (Lines{" U1 =", " U2 ="}));
    EXPECT_EQ(t.echo().size(), c.refused ? 3u : 2u);
  }
  // A one-letter name ignores column 3: "U 1" is U.
  TestState t("U\nU 1\nV\n");
  ask_unknown_names(t.state(), kUnknownRules, 2);
  EXPECT_EQ(t.state().answers.unknowns[2].text, "V");
}

// Global parameters and unknowns share one set of names, whichever was
// asked first.
TEST(Names, ParametersAndUnknownsMayNotShareAName) {
  // ALPHA and U are defined, then u clashes with U. alpha is refused for its length, as names of
  // unknowns stop at three characters, so its clash with ALPHA is not reported; V is free.
  TestState t("ALPHA\n1\nU\n2\n\nu\nalpha\nV\n");
  ask_parameter_names(t.state(), kParameterRules);
  ask_unknown_names(t.state(), kUnknownRules, 1);
  EXPECT_EQ(t.state().answers.unknowns[1].text, "V");
  const Lines console = t.console();
  EXPECT_EQ(Lines(console.end() - 7, console.end()),
            (Lines{" U1 =", kBadUnknown, "|---- u is already the name of a global parameter, U", " U1 =",
                   kBadUnknown, "|---- the name of an unknown holds at most 3 characters", " U1 ="}));

  TestState u("UV\nuv\nB\n1\n\n");
  ask_unknown_names(u.state(), kUnknownRules, 1);
  ask_parameter_names(u.state(), kParameterRules);
  EXPECT_EQ(u.state().answers.parameters.entries, Lines{",B     "});
  // The logged widths are 4 for an unknown, 7 for a parameter name and 65 for a value; for the
  // names that is one column more than a legal one may fill.
  EXPECT_EQ(u.echo(), (Lines{"UV  ", "uv     ", "B      ", pad("1", 65), "       "}));
}

struct UnknownNameCase {
  std::string typed;
  bool accepted;
  std::string stored;
  std::string reason = "";  // the rule a refused name broke
};

// A blank line is refused here and the question repeated, as the number of unknowns is fixed and
// nothing has to end the list. In "U 1" the blank in column 2 makes it the one-letter name U, so
// column 3 is not stored.
TEST(UnknownNames, LetterSetsReservedNamesAndLengths) {
  // A one-letter name is any letter but I to N and T, a longer one begins
  // with any letter but I to N.
  const std::string not_one_letter =
      " is not a one-letter name here: those are A-H, O-S, U-Z, in either case";
  const std::string not_first = " here: it begins with one of A-H, O-Z, in either case";
  const UnknownNameCase cases[] = {
      {"U", true, "U"},
      {"U 1", true, "U"},
      {"VEL", true, "VEL"},
      {"UV", true, "UV"},
      {"T1", true, "T1"},
      {"PIE", true, "PIE"},
      {"Pix", true, "Pix"},
      {"T", false, "", "'T'" + not_one_letter},
      {"t", false, "", "'t'" + not_one_letter},
      {"I", false, "", "'I'" + not_one_letter},
      {"IX", false, "", "a longer name cannot begin with 'I'" + not_first},
      {"n2", false, "", "a longer name cannot begin with 'n'" + not_first},
      {"PI", false, "", "PI is reserved for the generated program"},
      {"pI", false, "", "pI is reserved for the generated program"},
      {" U", false, "", "a name begins in column 1"},
      {"ABCD", false, "", "the name of an unknown holds at most 3 characters"},
      {"1A", false, "", "a longer name cannot begin with '1'" + not_first},
      {"", false, "", "a blank line gives no name"},
  };
  for (const UnknownNameCase& c : cases) {
    TestState t(c.typed + "\n" + (c.accepted ? "" : "W\n"));
    ask_unknown_names(t.state(), kUnknownRules, 1);
    const UnknownName& name = t.state().answers.unknowns[1];
    const std::string expected = c.accepted ? c.stored : "W";
    EXPECT_EQ(name.text, expected) << '"' << c.typed << '"';
    EXPECT_EQ(name.length, static_cast<int>(expected.size())) << '"' << c.typed << '"';
    const Lines expected_console =
        c.accepted ? Lines{" U1 ="} : Lines{" U1 =", kBadUnknown, "|---- " + c.reason, " U1 ="};
    EXPECT_EQ(t.console(), expected_console) << '"' << c.typed << '"';
  }
}

// The reason names the letters of the generator's own set.
TEST(UnknownNames, FirstLetterSetDecidesLongerNames) {
  // T1 passes with kUnknownRules, so its refusal here comes from the second set. The letters in
  // the reason follow that set too: ABC becomes A-C, without the words on case, as it has no small
  // letters.
  const NameRules without_t{"ABC", "ABC", {}};
  TestState t("T1\nA1\n");
  ask_unknown_names(t.state(), without_t, 1);
  EXPECT_EQ(t.state().answers.unknowns[1].text, "A1");
  EXPECT_EQ(t.console(),
            (Lines{" U1 =", kBadUnknown,
                   "|---- a longer name cannot begin with 'T' here: it begins with one of A-C", " U1 ="}));
}

TEST(UnknownNames, AsksEveryUnknownAndWritesNothing) {
  TestState t("A\nB\nC\nD\nE\nF\nG\nH\nO\nPQ\n");
  const OutputScope main_program = t.program().write_to(Output::MainScratch);
  ask_unknown_names(t.state(), kUnknownRules, 10);
  const Lines console = t.console();
  ASSERT_EQ(console.size(), 10u);
  EXPECT_EQ(console[0], " U1 =");
  EXPECT_EQ(console[8], " U9 =");
  EXPECT_EQ(console[9], " U10 =");
  EXPECT_EQ(t.state().answers.unknowns[10].text, "PQ");
  EXPECT_EQ(t.state().answers.unknowns[10].length, 2);
  // Entries count from 1, so 10 is the last one asked and 11 must stay empty.
  EXPECT_EQ(t.state().answers.unknowns[11].length, 0);
  EXPECT_EQ(t.main_scratch(), Lines{});
  EXPECT_EQ(t.echo().front(), "A   ");
}

}  // namespace
}  // namespace vasko::unit
