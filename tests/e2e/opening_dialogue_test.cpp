// The opening dialogue of the built driver: banner, variant, dimensions and
// method, and how the run ends when the console input or the catalog fails.
#include <gtest/gtest.h>

#include "tests/support/driver_sandbox.h"

namespace vasko::testing {
namespace {

const std::string kRuler = "C" + std::string(78, '#');

// A console line of a shown catalog line: three blanks and 72 characters.
std::string shown(const std::string& text) { return pad("   " + text, 75); }

// A catalog line copied into the program.
std::string copied(const std::string& text) { return "C     " + pad(text, 72) + "#"; }

std::string integer_prompt(const std::string& range) { return pad("|---- Enter an integer value " + range, 66); }

const std::vector<std::string> kBanner = {
    pad("C     **************************", 78),
    pad("C     * VASKO 9.6 MAIN PROGRAM *", 78),
    pad("C     **************************", 78),
};

TEST(OpeningDialogue, NoVariantThenZeroDimensionsEntersTheZeroDGenerator) {
  DriverSandbox sandbox(numbered_catalog());
  // The input ends at the precision question of the zero-dimensional generator.
  const DriverRun run = sandbox.run("n\n0\n");

  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.errors, "vasko: end of input on standard input\n");
  EXPECT_EQ(run.console, join_lines({
                             shown("MSG 1"),
                             "|---- Enter yes or no",
                             shown("MSG 4"),
                             integer_prompt("in the range 0 to 3"),
                             shown("MSG 7"),
                             "|---- Enter yes or no",
                         }));
  EXPECT_EQ(run.echo, join_lines({"n  ", pad("0", 72)}));
  std::vector<std::string> expected = kBanner;
  expected.push_back(pad("C     *** 0D PROBLEM SOLVED ***", 78));
  expected.insert(expected.end(), {kRuler, copied("MSG 7"), kRuler});
  EXPECT_EQ(run.main_f, join_lines(expected));
}

TEST(OpeningDialogue, VariantMessageIsWrittenAfterTheBannerAndPauses) {
  DriverSandbox sandbox(make_catalog({
      {1, ' ', "Variant?"},
      {2, ' ', "Which variant?"},
      {3, ' ', "Model problem:"},
      {3, 'A', "first $$1 kept"},
      {3, 'C', "third"},
      {4, ' ', "Dimensions?"},
  }));
  // 16 is out of range and asked again; the empty line answers the pause.
  const DriverRun run = sandbox.run("yes\n16\n3\n\n4\n3\n");

  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.console, join_lines({
                             shown("Variant?"),
                             "|---- Enter yes or no",
                             shown("Which variant?"),
                             integer_prompt("in the range 0 to 15"),
                             pad("|---- Illegal input.  Re-enter integer in the range 0 to 15", 76),
                             shown("Model problem:"),
                             shown("third"),
                             std::string(70, ' ') + "[RETURN]",
                             shown("Dimensions?"),
                             integer_prompt("in the range 0 to 3"),
                             pad("|---- Illegal input.  Re-enter integer in the range 0 to 3", 76),
                         }));
  // The pause line is not logged; the refused answers are.
  EXPECT_EQ(run.echo, join_lines({"yes", pad("16", 72), pad("3", 72), pad("4", 72), pad("3", 72)}));
  std::vector<std::string> expected = kBanner;
  expected.insert(expected.end(), {kRuler, copied("Model problem:"), copied("third"), kRuler});
  EXPECT_EQ(run.main_f, join_lines(expected));
  // No three-dimensional generator in this build: a one-line notice.
  EXPECT_EQ(split_lines(run.errors).size(), 1u);
  EXPECT_NE(run.errors.find("three-dimensional"), std::string::npos);
}

TEST(OpeningDialogue, MethodQuestionFollowsOneAndTwoDimensions) {
  DriverSandbox sandbox(numbered_catalog());
  const DriverRun run = sandbox.run("n\n1\n0\n3\n2\n");
  EXPECT_EQ(run.console, join_lines({
                             shown("MSG 1"),
                             "|---- Enter yes or no",
                             shown("MSG 4"),
                             integer_prompt("in the range 0 to 3"),
                             shown("MSG 5"),
                             integer_prompt("in the range 1 to 2"),
                             pad("|---- Illegal input.  Re-enter integer in the range 1 to 2", 76),
                             pad("|---- Illegal input.  Re-enter integer in the range 1 to 2", 76),
                             shown("MSG 7"),
                             "|---- Enter yes or no",
                         }));
  EXPECT_NE(run.main_f.find("*** 1D PROBLEM SOLVED (COLLOCATION METHOD) ***"), std::string::npos);
}

TEST(OpeningDialogue, MissingCatalogNamesEveryPathTriedAndLeavesEmptyFiles) {
  DriverSandbox sandbox;  // no catalog beside the executable
  const DriverRun run = sandbox.run("n\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.console, "");
  EXPECT_NE(run.errors.find((sandbox.root() / "bin" / "VASKO.ITL" / "VASKO.SEQ").string()), std::string::npos);
  EXPECT_NE(run.errors.find("/VASKO.ITL/VASKO.SEQ"), std::string::npos);
  EXPECT_EQ(split_lines(run.errors).size(), 1u);
  EXPECT_EQ(run.main_f, "");
  EXPECT_EQ(run.echo, "");
}

}  // namespace
}  // namespace vasko::testing
