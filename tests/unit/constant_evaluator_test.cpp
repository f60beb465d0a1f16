#include "dialogue/constant_evaluator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "dialogue/fortran_expression.h"

namespace vasko::unit {
namespace {

constexpr double kPi = std::numbers::pi;

struct ValueCase {
  std::string expression;
  std::optional<double> value;  // nothing: the value cannot be known
};

// The parameters a caller knows. K begins with a letter of an integer name,
// so 7.9 is 7 in the program; NBIG is beyond a 32-bit integer.
std::optional<double> known_parameter(std::string_view name) {
  if (name == "alpha") return 2.5;
  if (name == "beta") return -2.0;
  if (name == "k") return 7.9;
  if (name == "nbig") return 3e9;
  return std::nullopt;
}

const std::vector<ValueCase> kValues = {
    // integer division of integer constants, left to right
    {"7/2", 3},
    {"-7/2", -3},
    {"7/(-2)", -3},
    {"10/3*3", 9},
    {"1/2*4.0", 0},
    {"4.0*1/2", 2},
    {"7/2.0", 3.5},
    // ** with FORTRAN's integer power and negative bases
    {"2**-1", 0},
    {"2**-1*3", 0},
    {"(-2)**3", -8},
    {"(-2.0)**3", -8},
    {"(-2.0)**(-2)", 0.25},
    {"(-1)**(-3)", -1},
    {"(-1)**4", 1},
    {"0**0", 1},
    {"2**3**2", 512},
    {"-2**2", -4},
    {"2*-3**2", -18},
    {"2**0.5", std::sqrt(2.0)},
    {"2.0**0.5", std::sqrt(2.0)},
    {"2**30", 1073741824},
    {"0**(-1)", std::nullopt},
    {"(-8.0)**(1.0/3.0)", std::nullopt},
    {"0.0**(-1)", std::nullopt},
    // 32-bit integers
    {"2147483647", 2147483647},
    {"-2147483647-1", -2147483648.0},
    {"2147483648", std::nullopt},
    {"2147483647+1", std::nullopt},
    {"46341*46341", std::nullopt},
    {"2**31", std::nullopt},
    // division by zero
    {"1/0", std::nullopt},
    {"1.0/0.0", std::nullopt},
    {"1.0/(2-2)", std::nullopt},
    // constants
    {"1.5d-3", 0.0015},
    {".5e-3", 0.0005},
    {"1.D0", 1},
    {"1 2", 12},
    {"- 3", -3},
    {"1d39", 1e39},
    {"1e39", std::nullopt},
    {"1.0_8", std::nullopt},
    {"'abc'", std::nullopt},
    {".true.", std::nullopt},
    // intrinsics, generic and specific, with the arguments' types FORTRAN asks
    {"sin(pi/6)", 0.5},
    {"cos(0.0)", 1},
    {"tan(pi/4)", 1},
    {"acos(-1.0)", kPi},
    {"asin(1.0)", kPi / 2},
    {"atan(1.0)", kPi / 4},
    {"atan2(1.0, 1.0)", kPi / 4},
    {"sinh(1.0)", std::sinh(1.0)},
    {"cosh(0.0)", 1},
    {"tanh(0.0)", 0},
    {"exp(1.0)", std::exp(1.0)},
    {"log(exp(2.0))", 2},
    {"log10(1000.0)", 3},
    {"sqrt(2.0)", std::sqrt(2.0)},
    {"DSQRT(4.0D0)", 2},
    {"dsin(0d0)", 0},
    {"alog(1.0)", 0},
    {"abs(-3)", 3},
    {"abs(-2.5)", 2.5},
    {"iabs(-4)", 4},
    {"min(3, 2, 5)", 2},
    {"max(1.0, 2.5)", 2.5},
    {"amin0(3, 4)", 3},
    {"dmax1(1d0, 2d0)", 2},
    {"max1(2.7, 1.0)", 2},
    {"mod(-7, 2)", -1},
    {"mod(7, -2)", 1},
    {"mod(-7.5, 2.0)", -1.5},
    {"sign(3, -1)", -3},
    {"sign(2.0, -0.5)", -2},
    {"float(7)/2", 3.5},
    {"dble(7)/2", 3.5},
    {"int(-2.7)", -2},
    {"int(7.9)/2", 3},
    {"nint(-2.5)", -3},
    {"nint(2.5)", 3},
    {"Sin(0.0)", 0},
    // arguments of a type the intrinsic refuses, and domain errors
    {"sqrt(2)", std::nullopt},
    {"sin(1)", std::nullopt},
    {"max(1, 2.5)", std::nullopt},
    {"mod(1, 2.0)", std::nullopt},
    {"float(2.5)", std::nullopt},
    {"sqrt(-1.0)", std::nullopt},
    {"log(0.0)", std::nullopt},
    {"log(-1.0)", std::nullopt},
    {"log10(0.0)", std::nullopt},
    {"asin(2.0)", std::nullopt},
    {"acos(-1.5)", std::nullopt},
    {"atan2(0.0, 0.0)", std::nullopt},
    {"mod(5, 0)", std::nullopt},
    {"exp(1000.0)", std::nullopt},
    {"min(1.0)", std::nullopt},
    {"atan2(1.0)", std::nullopt},
    // names: pi, the caller's parameters with their implicit types, unknowns
    {"pi", kPi},
    {"PI/2", kPi / 2},
    {"alpha*2", 5},
    {"ALPHA", 2.5},
    {"beta**2", 4},
    {"k", 7},
    {"k/2", 3},
    {"nbig", std::nullopt},
    {"u + 1", std::nullopt},
    {"f(1.0)", std::nullopt},
    {"alpha(1)", std::nullopt},
    // not numbers, or not expressions
    {"x.lt.1", std::nullopt},
    {".not..true.", std::nullopt},
    {"2*(", std::nullopt},
    {"", std::nullopt},
    {"(1.0,2.0)", std::nullopt},
};

std::string shown(const std::optional<double>& v) { return v ? std::to_string(*v) : "unknown"; }

TEST(ConstantEvaluator, ValuesFollowFortranArithmetic) {
  for (const ValueCase& c : kValues) {
    const std::optional<double> v = evaluate_constant(c.expression, known_parameter);
    ASSERT_EQ(v.has_value(), c.value.has_value()) << c.expression << " gave " << shown(v);
    if (v) {
      EXPECT_NEAR(*v, *c.value, 1e-12 * std::max(1.0, std::fabs(*c.value))) << c.expression;
    }
  }
}

// The tree of a long sum is as deep as the sum is long; it is valued
// without recursion.
TEST(ConstantEvaluator, AVeryLongSumIsValued) {
  std::string sum = "1";
  for (int k = 1; k < 200000; ++k) sum += "+1";
  EXPECT_EQ(evaluate_constant(sum, known_parameter), 200000.0);
}

struct PlainCase {
  std::string answer;
  std::optional<double> value;  // nothing: not a plain constant
};

TEST(PlainConstant, OnlyASignedNumberIsPlain) {
  const std::vector<PlainCase> cases = {
      {"2", 2},
      {"-0.5", -0.5},
      {" + 3 ", 3},
      {"1.D0", 1},
      {".5e-3", 0.0005},
      {"1 2", 12},
      {"- 1 . 5", -1.5},
      {"3 ! vertex", 3},
      {"0", 0},
      {"9", 9},
      {"x", std::nullopt},
      {"2*3", std::nullopt},
      {"-x", std::nullopt},
      {"--3", std::nullopt},
      {"(3)", std::nullopt},
      {"-(3)", std::nullopt},
      {"(-3)", std::nullopt},
      {"", std::nullopt},
      {"1e39", std::nullopt},
      {"2147483648", std::nullopt},
      {"1.0_8", std::nullopt},
      {"1.5.2", std::nullopt},
      {"pi", std::nullopt},
      {".true.", std::nullopt},
      {"'1'", std::nullopt},
  };
  for (const PlainCase& c : cases) EXPECT_EQ(plain_constant(c.answer), c.value) << c.answer;
}

// ---- One pass for the check and the value -----------------------------------

// What judge_expression must give: the fault check_expression finds and the
// constant plain_constant gives, whichever way it reads the answer.
::testing::AssertionResult judged_as_the_parser_judges(const std::string& answer) {
  const JudgedExpression judged = judge_expression(answer);
  const std::optional<ExpressionFault> fault = check_expression(answer);
  const std::optional<double> plain = plain_constant(answer);
  if (judged.fault.has_value() != fault.has_value() ||
      (fault && (judged.fault->column != fault->column || judged.fault->text != fault->text)))
    return ::testing::AssertionFailure() << "another fault for \"" << answer << "\"";
  if (judged.plain.has_value() != plain.has_value() || (plain && judged.plain->value != *plain))
    return ::testing::AssertionFailure() << "another value for \"" << answer << "\"";
  return ::testing::AssertionSuccess();
}

struct JudgedCase {
  std::string answer;
  std::optional<double> value;  // nothing: not a plain constant
  ConstantType type = ConstantType::kInteger;
  std::string shown = "";
};

TEST(JudgedExpression, PlainNumbersHaveTheirValueTypeAndText) {
  const std::string zeros(60, '0');
  const std::vector<JudgedCase> cases = {
      {"0.123456789", 0.123456789, ConstantType::kReal, "0.123456789"},
      {"  2 ", 2, ConstantType::kInteger, "2"},
      {"-1 2", -12, ConstantType::kInteger, "-12"},
      {"+.5E-3", 0.0005, ConstantType::kReal, "+.5E-3"},
      {"1.D0", 1, ConstantType::kDoublePrecision, "1.D0"},
      {"1d5", 1e5, ConstantType::kDoublePrecision, "1d5"},
      {"3e2 ! a comment", 300, ConstantType::kReal, "3e2"},
      {"0.1", 0.1, ConstantType::kReal, "0.1"},
      {"1.5e39", std::nullopt},  // beyond single precision
      {"1.5d-300", 1.5e-300, ConstantType::kDoublePrecision, "1.5d-300"},
      {"1.5d+300", 1.5e300, ConstantType::kDoublePrecision, "1.5d+300"},
      {"123456789012345678901234567890.5", 123456789012345678901234567890.5, ConstantType::kReal,
       "123456789012345678901234567890.5"},
      {"0." + zeros + "1d0", 1e-61, ConstantType::kDoublePrecision, "0." + zeros + "1d0"},  // the parser's
      {"1.5q0", 1.5, ConstantType::kDoublePrecision, "1.5q0"},                              // likewise
      {"2147483647", 2147483647, ConstantType::kInteger, "2147483647"},
      {"-2147483648", std::nullopt},  // 2147483648 is no integer constant
      {"00000000000007", 7, ConstantType::kInteger, "00000000000007"},
      {"9007199254740993.0d0", 9007199254740993.0, ConstantType::kDoublePrecision, "9007199254740993.0d0"},
      {"x", std::nullopt},
      {"1.5.2", std::nullopt},
      {"1.e", std::nullopt},
      {"--3", std::nullopt},
      {"(3)", std::nullopt},
      {"", std::nullopt},
  };
  for (const JudgedCase& c : cases) {
    const JudgedExpression judged = judge_expression(c.answer);
    EXPECT_TRUE(judged_as_the_parser_judges(c.answer));
    ASSERT_EQ(judged.plain.has_value(), c.value.has_value()) << c.answer;
    if (!c.value) continue;
    EXPECT_EQ(judged.plain->value, *c.value) << c.answer;
    EXPECT_EQ(judged.plain->type, c.type) << c.answer;
    EXPECT_EQ(judged.shown(), c.shown) << c.answer;
    // As the prompts judge it: padded to its field, with the typed columns
    // the reader counted.
    std::string field = c.answer;
    field.resize(std::max<std::size_t>(field.size(), 65), ' ');
    const JudgedExpression in_field = judge_expression(field, c.answer.find_last_not_of(' ') + 1);
    ASSERT_TRUE(in_field.plain.has_value()) << c.answer;
    EXPECT_EQ(in_field.plain->value, *c.value) << c.answer;
    EXPECT_EQ(in_field.shown(), c.shown) << c.answer;
  }
}

// Answers of digits, points, signs, exponent letters, blanks and the odd
// byte, which the one-pass reading takes or leaves to the parser.
TEST(JudgedExpression, AnyNumberLikeAnswerIsJudgedAsTheParserJudgesIt) {
  std::uint32_t seed = 2024;
  const auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return seed >> 16;
  };
  const std::string alphabet = "0123456789012345678.....+-eEdDq  !\t_x(";
  for (int round = 0; round < 50000; ++round) {
    std::string answer;
    const std::size_t length = 1 + next() % 24;
    for (std::size_t k = 0; k < length; ++k) answer += alphabet[next() % alphabet.size()];
    if (round % 3 == 0) answer.resize(65, ' ');
    ASSERT_TRUE(judged_as_the_parser_judges(answer));
  }
}

// A default real is single precision in any program; a single-precision
// program rounds every value it is assigned.
TEST(PlainConstant, AssignedValuesFollowThePrecisionOfConstantAndVariable) {
  const PlainConstant real{0.1, ConstantType::kReal};
  const PlainConstant double_precision{0.1, ConstantType::kDoublePrecision};
  const PlainConstant integer{16777217, ConstantType::kInteger};
  EXPECT_EQ(real.as_assigned(RealPrecision::kDouble), static_cast<double>(0.1f));
  EXPECT_EQ(double_precision.as_assigned(RealPrecision::kDouble), 0.1);
  EXPECT_EQ(double_precision.as_assigned(RealPrecision::kSingle), static_cast<double>(0.1f));
  EXPECT_EQ(integer.as_assigned(RealPrecision::kDouble), 16777217.0);
  EXPECT_EQ(integer.as_assigned(RealPrecision::kSingle), 16777216.0);
  EXPECT_TRUE(
      std::isinf(PlainConstant{1e300, ConstantType::kDoublePrecision}.as_assigned(RealPrecision::kSingle)));
  EXPECT_EQ(real.own_value(), static_cast<double>(0.1f));
  EXPECT_EQ(double_precision.own_value(), 0.1);
}

}  // namespace
}  // namespace vasko::unit
