// Answers that would make the generated program invalid or different from
// what was typed, in whole runs: a name given twice is refused and asked
// again, and an expression or title cut to its field is said to be cut.
// Either way the program compiles and echo.out replays the same dialogue.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/expected_text.h"
#include "tests/support/session.h"

namespace vasko::testing {
namespace {

// A linear steady-state system without space variables, U = ALPHA and
// V = BETA, with the answers of `names`, `f1` and `title` in their places.
Session zero_d_session(const Session& names, const std::string& f1, const std::string& title) {
  Session s;
  s.yes_no("n").integer("0").yes_no("n").expression("");
  s.then(names);
  s.expressions({f1, "V - BETA"}).expressions({"", ""});
  return s.integer("1").integer("1").title(title).integer("0").yes_no("n");
}

// Parameters ALPHA and Beta, then NEQN = 2 and the unknowns U and V; every
// name given twice (in whatever case) asked again, and "beta", too long for
// an unknown, as well.
Session names_given_twice() {
  Session s;
  s.parameter_name("ALPHA").expression("2.0").parameter_name("alpha").parameter_name("Beta");
  s.expression("ALPHA/2").parameter_name("ALPHA ").parameter_name("");
  s.yes_no("n").integer("1").yes_no("y").integer("2");
  s.unknown_name("beta").unknown_name("U").unknown_name("u").unknown_name("V");
  return s.integer("0").yes_no("n");
}

TEST(RepeatedNames, AreRefusedAndTheProgramBindsEachNameOnce) {
  DriverSandbox sandbox(numbered_catalog());
  const Session s = zero_d_session(names_given_twice(), "U - ALPHA", "U");
  const DriverRun run = run_typed(sandbox, s);
  expect_complete_run(sandbox, run, s);
  // The refusals are those of an illegal name, one per name given twice,
  // each followed by the name's owner (spelled as first given).
  EXPECT_TRUE(contains_block(run.console, {kParameterNameQuestion, kRefusedParameterName,
                                           "|---- alpha is already the name of a global parameter, ALPHA",
                                           kParameterNameQuestion, "  Beta   ="}));
  EXPECT_TRUE(contains_block(
      run.console, {kParameterNameQuestion, kRefusedParameterName,
                    "|---- ALPHA is already the name of a global parameter", kParameterNameQuestion}));
  EXPECT_EQ(count_lines(run.console, kRefusedParameterName), 2u);
  // "beta" has four characters, one more than the name of an unknown holds.
  EXPECT_TRUE(contains_block(
      run.console,
      {" U1 =", kRefusedUnknownName, "|---- the name of an unknown holds at most 3 characters",
       " U1 =", " U2 =", kRefusedUnknownName, "|---- u is already the name of unknown 1, U", " U2 ="}));
  EXPECT_EQ(count_lines(run.console, kRefusedUnknownName), 2u);
  EXPECT_TRUE(contains(run.main_f, "      common/parm8z/ pi,ALPHA ,Beta  \n"));
  const Lines pdes = program_unit(run.main_f, "subroutine pdes8z(yd8z,i8z,j8z,kint8z,x8z,t,uu8z)");
  EXPECT_TRUE(contains_block(pdes, merged({"      U  = uu8z(1, 1)", "      V  = uu8z(1, 2)"})));

  // The log holds the refused names too, so that it replays this dialogue.
  sandbox.write_work_file("vasko.in", run.echo);
  const DriverRun replayed = sandbox.run("#\n");
  expect_complete_run(sandbox, replayed, s);
  EXPECT_TRUE(same_text(replayed.main_f, split_lines(run.main_f)));
}

// Every rule a name can break, in the order the dialogues try them, with
// the zero-dimensional letter sets: a one-letter parameter is any letter but
// T, a longer one begins with any letter; a one-letter unknown is any letter
// but I to N and T, a longer one begins with any letter but I to N.
Session names_breaking_each_rule() {
  Session s;
  s.parameter_name("TEMPERA").parameter_name(" AL").parameter_name("T").parameter_name("DT");
  s.parameter_name("1X").parameter_name("AL").expression("2.0").parameter_name("");
  s.yes_no("n").integer("1").yes_no("y").integer("2");
  s.unknown_name("K").unknown_name("KA").unknown_name("TEMP").unknown_name("PI").unknown_name("al");
  s.unknown_name("U").unknown_name("").unknown_name("V");
  return s.integer("0").yes_no("n");
}

TEST(RefusalReasons, EachNameSaysTheRuleItBroke) {
  DriverSandbox sandbox(numbered_catalog());
  const Session s = zero_d_session(names_breaking_each_rule(), "U - AL", "U");
  const DriverRun run = run_complete(sandbox, s);
  const auto refused_parameter = [](const std::string& reason) {
    return Lines{kParameterNameQuestion, kRefusedParameterName, "|---- " + reason};
  };
  EXPECT_TRUE(contains_block(
      run.console,
      concat({refused_parameter("a parameter name holds at most 6 characters"),
              refused_parameter("a name begins in column 1"),
              refused_parameter("'T' is not a one-letter name here: those are A-S, U-Z, in either case"),
              refused_parameter("DT is reserved for the generated program"),
              refused_parameter(
                  "a longer name cannot begin with '1' here: it begins with one of A-Z, in either case"),
              {kParameterNameQuestion, "  AL     ="}})));
  const auto refused_unknown = [](const std::string& k, const std::string& reason) {
    return Lines{" U" + k + " =", kRefusedUnknownName, "|---- " + reason};
  };
  EXPECT_TRUE(contains_block(
      run.console,
      concat(
          {refused_unknown("1", "'K' is not a one-letter name here: those are A-H, O-S, U-Z, in either case"),
           refused_unknown("1",
                           "a longer name cannot begin with 'K' here: it begins with one of A-H, O-Z, in "
                           "either case"),
           refused_unknown("1", "the name of an unknown holds at most 3 characters"),
           refused_unknown("1", "PI is reserved for the generated program"),
           refused_unknown("1", "al is already the name of a global parameter, AL"),
           {" U1 ="},
           refused_unknown("2", "a blank line gives no name"),
           {" U2 ="}})));
}

// Parameters ALPHA and BETA, unknowns U and V.
Session plain_names() {
  Session s;
  s.parameter_name("ALPHA").expression("2.0").parameter_name("BETA").expression("ALPHA/2").parameter_name("");
  s.yes_no("n").integer("1").yes_no("y").integer("2").unknown_name("U").unknown_name("V");
  return s.integer("0").yes_no("n");
}

TEST(CutAnswers, AnExpressionOrTitleCutToItsFieldIsSaidAndTheProgramIsThatOfTheCut) {
  DriverSandbox sandbox(numbered_catalog());
  const std::string f1 = pad("U - ALPHA", kExpressionWidth);
  const std::string title = "Intersection of the lines U = A and V = B";  // 41 characters
  const Session cut = zero_d_session(plain_names(), f1 + "- 1.0", title);
  const DriverRun run = run_typed(sandbox, cut);
  expect_complete_run(sandbox, run, cut);
  EXPECT_TRUE(contains_block(
      run.console, concat({coefficient_question("F1", Blank::kRefused), {kExpressionCutNotice, " F2 ="}})));
  EXPECT_TRUE(contains_block(
      run.console, concat({title_question("TITLE", Blank::kDefault), {kTitleCutNotice, shown(54)}})));
  EXPECT_EQ(count_lines(run.console, kExpressionCutNotice), 1u);
  EXPECT_EQ(count_lines(run.console, kTitleCutNotice), 1u);

  // The same run as with the cut answers typed: same program, same log.
  DriverSandbox other(numbered_catalog());
  const Session as_cut = zero_d_session(plain_names(), f1, title.substr(0, kTitleWidth));
  const DriverRun plain = run_typed(other, as_cut);
  expect_complete_run(other, plain, as_cut);
  EXPECT_TRUE(same_text(run.main_f, split_lines(plain.main_f)));
  EXPECT_EQ(run.echo, plain.echo);
  EXPECT_EQ(count_lines(plain.console, kExpressionCutNotice), 0u);
  EXPECT_EQ(count_lines(plain.console, kTitleCutNotice), 0u);
}

}  // namespace
}  // namespace vasko::testing
