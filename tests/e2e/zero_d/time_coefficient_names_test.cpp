// The zero-dimensional generator, end to end: the index widths of the
// time coefficients.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/zero_d/zero_d_text.h"

namespace vasko::testing {
namespace {

using namespace zero_d;

// The indexes of C(i,j) take one column each up to nine equations and two
// from ten on, in the questions and in the definitions alike.
struct IndexWidthCase {
  const char* name;
  int neqn;
  std::size_t width;  // columns of each index
};

class ZeroDTimeCoefficientNames : public ::testing::TestWithParam<IndexWidthCase> {};

TEST_P(ZeroDTimeCoefficientNames, IndexWidthFollowsTheNumberOfEquations) {
  const IndexWidthCase& c = GetParam();
  DriverSandbox sandbox(numbered_catalog());
  Session s = zero_d_opening(false);
  s.expression("").parameter_name("").yes_no("n").time_dependent_problem({});
  s.integer(std::to_string(c.neqn));
  for (int k = 1; k <= c.neqn; ++k) s.unknown_name("U" + std::to_string(k));
  s.integer("0").yes_no("n");  // NINT, no block for the coefficients
  for (int i = 1; i <= c.neqn; ++i) {
    for (int j = 1; j <= c.neqn; ++j) s.expression(i == j ? "1.0" : "");
    s.expression("-u" + std::to_string(i));
  }
  s.expressions(Lines(c.neqn, "")).yes_no("n");  // initial values, no restart
  s.expressions(Lines(c.neqn, ""));              // UPRINT
  s.integer("1").integer("0").yes_no("n");       // NSAVE, no output, no subprograms
  const DriverRun run = run_typed(sandbox, s);

  // Equation group 3: message 44 before the coefficients.
  Lines definitions = concat({framed(44), {"                if (j8z.eq.0) then", "      yd8z = 0.0"}});
  Lines questions;
  for (int i = 1; i <= c.neqn; ++i) {
    for (int j = 1; j <= c.neqn; ++j) {
      const std::string name = "C(" + right_justified(i, c.width) + "," + right_justified(j, c.width) + ")";
      definitions =
          concat({definitions, coefficient(name, "i8z", -(100 * i + j), "yd8z", i == j ? "1.0" : "")});
      questions = concat({questions, coefficient_question(name, Blank::kDefaultToZero)});
    }
    const std::string f = "F" + std::to_string(i);
    definitions = concat({definitions, coefficient(f, "i8z", i, "yd8z", "-u" + std::to_string(i))});
    questions = concat({questions, coefficient_question(f, Blank::kRefused)});
  }
  EXPECT_TRUE(contains_block(run.main_f, merged(concat({definitions, {"                else"}}))));
  EXPECT_TRUE(contains_block(run.console, questions));
  EXPECT_EQ(run.echo, s.echo());
  expect_zero_d_program(sandbox, run);
}

INSTANTIATE_TEST_SUITE_P(ZeroD, ZeroDTimeCoefficientNames,
                         ::testing::Values(IndexWidthCase{"NineEquationsOneColumn", 9, 1},
                                           IndexWidthCase{"TenEquationsTwoColumns", 10, 2}),
                         CaseName());

}  // namespace
}  // namespace vasko::testing
