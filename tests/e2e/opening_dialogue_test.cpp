// The opening dialogue of the built driver: banner, variant, dimensions and
// method, and how the run ends when the console input fails.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/expected_text.h"
#include "tests/support/session.h"

namespace vasko::testing {
namespace {

// The answers after "no variant" that choose a problem class, the console
// lines they leave between message 4's prompt and the generator's message
// 7, and the generator's title.
struct ClassCase {
  const char* name;
  std::vector<std::string> answers;
  Lines method_question;
  std::string title;
};

class OpeningDialogueClass : public ::testing::TestWithParam<ClassCase> {};

// The generator of the class starts, and the input ends at its precision
// question.
TEST_P(OpeningDialogueClass, NoVariantThenTheClassEntersItsGenerator) {
  const ClassCase& c = GetParam();
  DriverSandbox sandbox(numbered_catalog());
  Session s;
  s.yes_no("n");
  for (const std::string& answer : c.answers) s.integer(answer);
  const DriverRun run = run_typed(sandbox, s);

  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.errors, "vasko: end of input on standard input\n");
  EXPECT_EQ(run.console,
            join_lines(concat({{shown(1), kYesNo, shown(4), integer_prompt("in the range 0 to 3")},
                               c.method_question,
                               {shown(7), kYesNo}})));
  EXPECT_EQ(run.echo, s.echo());
  EXPECT_EQ(run.main_f, join_lines(concat({kBanner, {comment(c.title)}, framed(7)})));
}

INSTANTIATE_TEST_SUITE_P(
    Classes, OpeningDialogueClass,
    ::testing::Values(ClassCase{"ZeroDimensions", {"0"}, {}, "*** 0D PROBLEM SOLVED ***"},
                      ClassCase{"TwoDimensionsByCollocation",
                                {"2", "2"},
                                {shown(6), integer_prompt("in the range 1 to 2")},
                                "*** 2D PROBLEM SOLVED (COLLOCATION METHOD) ***"}),
    CaseName());

TEST(OpeningDialogue, VariantMessageIsWrittenAfterTheBannerAndPauses) {
  DriverSandbox sandbox(make_catalog({
      {1, ' ', "Variant?"},
      {2, ' ', "Which variant?"},
      {3, ' ', "Model problem:"},
      {3, 'A', "first $$1 kept"},
      {3, 'C', "third"},
      {4, ' ', "Dimensions?"},
  }));
  // 16 is out of range and asked again; the pause after message 3 is
  // answered by an empty line.
  Session s;
  s.yes_no("yes").integer("16").integer("3").pause().integer("4").integer("3");
  const DriverRun run = run_typed(sandbox, s);

  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.console, join_lines({
                             shown("Variant?"),
                             kYesNo,
                             shown("Which variant?"),
                             integer_prompt("in the range 0 to 15"),
                             refused_integer("in the range 0 to 15"),
                             shown("Model problem:"),
                             shown("third"),
                             kPauseLine,
                             shown("Dimensions?"),
                             integer_prompt("in the range 0 to 3"),
                             refused_integer("in the range 0 to 3"),
                             kYesNo,
                         }));
  // The pause line is not logged; the refused answers are.
  EXPECT_EQ(run.echo, s.echo());
  // Three dimensions: the three-dimensional generator starts, and the input
  // ends at its precision question.
  EXPECT_EQ(run.main_f, join_lines(concat({kBanner,
                                           framed_lines({"Model problem:", "third"}),
                                           {comment("*** 3D PROBLEM SOLVED ***")}})));
  EXPECT_EQ(run.errors, "vasko: end of input on standard input\n");
}

TEST(OpeningDialogue, MethodQuestionFollowsOneAndTwoDimensions) {
  DriverSandbox sandbox(numbered_catalog());
  Session s;
  s.yes_no("n").integer("1").integer("0").integer("3").integer("2");
  const DriverRun run = run_typed(sandbox, s);
  EXPECT_EQ(run.console, join_lines({
                             shown(1),
                             kYesNo,
                             shown(4),
                             integer_prompt("in the range 0 to 3"),
                             shown(5),
                             integer_prompt("in the range 1 to 2"),
                             refused_integer("in the range 1 to 2"),
                             refused_integer("in the range 1 to 2"),
                             shown(7),
                             kYesNo,
                         }));
  EXPECT_TRUE(contains(run.main_f, "*** 1D PROBLEM SOLVED (COLLOCATION METHOD) ***"));
}

}  // namespace
}  // namespace vasko::testing
