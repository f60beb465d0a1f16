// The one-dimensional collocation generator, run end to end: the user's
// table functions.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/one_d_collocation/one_d_collocation_text.h"

namespace vasko::testing {
namespace {

using namespace one_d_collocation;

struct PrecisionCase {
  const char* name;
  bool dbl;
  std::string data;  // the DATA statement of the work array
};

class OneDCollocationUserFunctions : public ::testing::TestWithParam<PrecisionCase> {};

// The name F is written as six columns before its argument list, while Height fills them exactly.
// Between them the two functions cover a kept and a changed ISET, and an NWORK of 5, the smallest
// value accepted.
TEST_P(OneDCollocationUserFunctions, RefuseIntegerNamesAndKeepShortNamesBlankPadded) {
  const PrecisionCase& c = GetParam();
  DriverSandbox sandbox(numbered_catalog());
  OneDDialogue d;
  d.precision = Session().yes_no(c.dbl ? "y" : "n");
  d.user_block = Session().yes_no("y").fortran_block(
      {"      subroutine aux8(x)", "      x = 0.0", "      return", "      end"});
  // The yes opens the function dialogue. Each function then takes a name, NWORK, FNAME, ISET and
  // KDEG, followed by a yes/no that decides whether another one is asked.
  d.functions = Session().yes_no("y");
  // Blank and integer names refused.
  d.functions.function_name("").function_name("ISUM").function_name("kfun").function_name("F");
  // NWORK 4 refused, FNAME blank refused.
  d.functions.integer("4").integer("100").title("").title("PROFILE").expression("").integer("2");
  d.functions.yes_no("y");
  d.functions.function_name("Height").integer("5").title("H DATA").expression("2").integer("3");
  d.functions.yes_no("n");
  const DriverRun run = run_complete(sandbox, d);

  // Both functions call the same library routine; its prefix changes with the precision, as do the
  // implicit statement and the DATA literal.
  const std::string library = library_prefix(c.dbl) + "1e";
  // The text starts at the end of the preceding unit, so the user block must follow it directly.
  // Block lines are padded to 72 columns, and two empty lines precede each function. ISET = 1 is
  // written for both, with a second assignment for Height alone because F left the answer blank.
  const Lines expected_tail = merged(concat({
      {"      end", pad("      subroutine aux8(x)", 72), pad("      x = 0.0", 72), pad("      return", 72),
       pad("      end", 72), "", "", "      function F     (x)", implicit_statement(c.dbl)},
      framed(130),
      {pad("      PARAMETER (NWORK = 100)", 38), "      dimension work(nwork)", "      character*40 fname",
       c.data},
      framed(131),
      {"      FNAME = '" + pad("PROFILE", 40) + "'"},
      framed(132),
      {"      ISET = 1"},
      framed(133),
      {"      KDEG =          2", "      F      = " + library + "(fname,iset,work,nwork,kdeg,x)",
       "      return", "      end", "", "", "      function Height(x)", implicit_statement(c.dbl)},
      framed(130),
      {pad("      PARAMETER (NWORK = 5)", 38), "      dimension work(nwork)", "      character*40 fname",
       c.data},
      framed(131),
      {"      FNAME = '" + pad("H DATA", 40) + "'"},
      framed(132),
      {"      ISET = 1"},
      assignment("ISET =", "2"),
      framed(133),
      {"      KDEG =          3", "      Height = " + library + "(fname,iset,work,nwork,kdeg,x)",
       "      return", "      end"},
  }));
  // Matching at the end of main.f also proves that nothing is written after the last function.
  EXPECT_TRUE(ends_with_lines(split_lines(run.main_f), expected_tail));

  EXPECT_TRUE(contains_block(run.console, {shown(61), kYesNo, kFortranBlockHeader[0]}));
  // A refused answer prints its reason and brings back the same question, so the three bad names
  // yield three reasons before NWORK is reached. An NWORK of 4 then falls below the lower limit of
  // 5, and the blank FNAME is refused in turn.
  EXPECT_TRUE(contains_block(
      run.console, concat({{shown(128), kYesNo, shown(129), kFunctionNameQuestion, kRefusedFunctionName,
                            "|---- a function name begins in column 1, with one of A-H, O-Z, in either case",
                            kFunctionNameQuestion, kRefusedFunctionName,
                            "|---- a function name cannot begin with 'I': it begins with one of A-H, O-Z, in "
                            "either case",
                            kFunctionNameQuestion, kRefusedFunctionName,
                            "|---- a function name cannot begin with 'k': it begins with one of A-H, O-Z, in "
                            "either case",
                            kFunctionNameQuestion, shown(130)},
                           integer_question("NWORK", "in the range 5 to +INFINITY"),
                           {refused_integer("in the range 5 to +INFINITY"), shown(131),
                            "  FNAME =", kTitleBar, kRefusedBlankTitle}})));
  EXPECT_TRUE(
      contains_block(run.console, {shown(134), kYesNo, shown(129), kFunctionNameQuestion, shown(130)}));
  EXPECT_TRUE(contains_block(run.console, {shown(134), kYesNo, shown(411)}));
  EXPECT_EQ(split_lines(run.console).back(), shown(411));
  // Refused answers are logged too, in the order typed: names in six columns, and integers padded
  // to 72.
  EXPECT_TRUE(
      contains_block(run.echo, {"      ", "ISUM  ", "kfun  ", "F     ", pad("4", 72), pad("100", 72)}));
}

INSTANTIATE_TEST_SUITE_P(
    OneD, OneDCollocationUserFunctions,
    ::testing::Values(PrecisionCase{.name = "Single", .dbl = false, .data = "      data work(1) /0.0/"},
                      PrecisionCase{.name = "Double", .dbl = true, .data = "      data work(1) /0.0d0/"}),
    CaseName());

}  // namespace
}  // namespace vasko::testing
