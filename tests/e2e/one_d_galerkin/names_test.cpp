// The one-dimensional Galerkin generator, run end to end: the name rules and
// ten equations.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/one_d_galerkin/one_d_galerkin_text.h"

namespace vasko::testing {
namespace {

using namespace one_d_galerkin;

// Types every refused name ahead of an accepted one in the same session, then checks that the
// console gives each refusal with its reason and that the generated Fortran carries the accepted
// names A10, AB and AX.
TEST(OneDGalerkin, NameRulesRefuseTheCoefficientNamesAandA1ToA9) {
  DriverSandbox sandbox(numbered_catalog());
  // Both cases are listed because the rule ignores case: A1 and a1 are refused alike, while the
  // two-digit A10 typed later is accepted.
  const Lines refused_parameters = {"A",  "a",  "T",  "t",  "X",  "x",  "A1", "A2", "A3", "A4", "A5", "A6",
                                    "A7", "A8", "A9", "a1", "a2", "a3", "a4", "a5", "a6", "a7", "a8", "a9",
                                    "PI", "pI", "Pi", "pi", "NX", "nx", "DT", "TF", "Xa", "xB", "T0", "t0"};
  const Lines refused_unknowns = {"A1", "a9", "A", "a", "T", "X", "pI", "IU"};
  GalerkinDialogue d;
  d.parameters = Session();
  // No expression follows these names. A refusal brings the name question back, so the next answer
  // must be another name.
  for (const std::string& name : refused_parameters) d.parameters.parameter_name(name);
  // The blank name ends the list, so the console shows the name question once more after AB.
  d.parameters.parameter_name("A10").expression("1.0").parameter_name("AB").expression("2.0").parameter_name(
      "");
  // Refusals do not use up the count of one: the console asks for U1 nine times, eight for the
  // refused names and once for AX.
  d.equations = Session().integer("1");
  for (const std::string& name : refused_unknowns) d.equations.unknown_name(name);
  d.equations.unknown_name("AX");
  // The answers use the parameter A10 and AXx, the name built from the unknown AX, so the accepted
  // names also have to work inside expressions.
  d.coefficients = Session().yes_no("n").expressions({"A10", "AXx"});
  d.output_modification = Session().expressions({"", ""});
  const DriverRun run = run_complete(sandbox, d);

  // Each refusal says the rule the name broke: one letter of the set, or a
  // reserved name.
  const auto reason = [](const std::string& name, const std::string& one_letters) {
    // Length is tested first, so "A" or "t" gets the one-letter reason; of the longer names IU
    // alone breaks the first-letter rule, and the rest, such as "pI", are reserved.
    if (name.size() == 1)
      return "|---- '" + name + "' is not a one-letter name here: those are " + one_letters;
    if (name == "IU")
      return std::string(
          "|---- a longer name cannot begin with 'I' here: it begins with one of A-H, O-Z, in either "
          "case");
    return "|---- " + name + " is reserved for the generated program";
  };
  Lines parameter_console;
  for (const std::string& name : refused_parameters) {
    parameter_console.insert(parameter_console.end(), {kParameterNameQuestion, kRefusedParameterName,
                                                       reason(name, "B-S, U-W, Y, Z, in either case")});
  }
  parameter_console.insert(parameter_console.end(),
                           {kParameterNameQuestion, "  A10    =", kExpressionBar, kParameterNameQuestion,
                            "  AB     =", kExpressionBar, kParameterNameQuestion});
  EXPECT_TRUE(contains_block(run.console, concat({{shown(62)}, parameter_console})));
  Lines unknown_console = {shown(66)};
  // The bound is inclusive because the prompt appears once more than there are refusals; the last
  // pass adds the prompt that AX answers and no refusal after it.
  for (std::size_t k = 0; k <= refused_unknowns.size(); ++k) {
    unknown_console.push_back(" U1 =");
    if (k < refused_unknowns.size()) {
      unknown_console.push_back(kRefusedUnknownName);
      unknown_console.push_back(reason(refused_unknowns[k], "B-H, O-S, U-W, Y, Z, in either case"));
    }
  }
  EXPECT_TRUE(contains_block(run.console, unknown_console));
  // Each name is padded to six columns, so A10 gets three blanks and AB four.
  const std::string common = "      common/parm8z/ pi,A10   ,AB    ";
  // The main program's line, and one in every subprogram but the dummies.
  EXPECT_EQ(count_lines(run.main_f, common), 1u);
  // Six matches the expected-text builders that take the common line: pdes8z, u8z, fb8z, gb8z,
  // pmod8z and the postprocessor.
  EXPECT_EQ(count_lines(run.main_f, merged_line(common)), 6u);
  // Fortran ignores case, so a parameter called A1 would be the same variable as the a1 assigned
  // here.
  EXPECT_TRUE(contains_block(
      run.main_f, merged({"      AX  = uu8z(1, 1)", "      AXx = uu8z(2, 1)", "      a1 = upr8z(2, 1)"})));
}

// Ten unknowns: two-digit test values and a-lines, "Replace A10".
TEST(OneDGalerkin, TenEquationsNumberTheCoefficientsAndALinesInTwoColumns) {
  DriverSandbox sandbox(numbered_catalog());
  GalerkinDialogue d;
  Lines names;
  d.equations = Session().integer("10");
  for (int k = 1; k <= 10; ++k) {
    names.push_back("U" + std::to_string(k));
    d.equations.unknown_name(names.back());
  }
  d.coefficients = Session().yes_no("n");
  // Two answers per equation, F then A, give twenty for ten unknowns. The default dialogue holds
  // answers for one unknown, so each step that asks per unknown is replaced.
  for (int k = 0; k < 20; ++k) d.coefficients.expression("");
  d.fixed_conditions = Session();
  for (int k = 0; k < 10; ++k) d.fixed_conditions.expression("");
  // The pause comes before the conditions of the free right end, one for each equation.
  d.free_conditions = Session().pause();
  for (int k = 0; k < 10; ++k) d.free_conditions.expression("");
  d.output_modification = Session();
  for (int k = 0; k < 20; ++k) d.output_modification.expression("");
  const DriverRun run = run_complete(sandbox, d);

  // Equation k has F at i8z = 2k-1 and A at 2k, so equation 9 gives 17 and 18 and equation 10
  // gives 19 and 20.
  EXPECT_TRUE(contains_block(run.main_f, merged(concat({coefficient("F9", "i8z", 17, "yd8z", ""),
                                                        coefficient("A9", "i8z", 18, "yd8z", ""),
                                                        coefficient("F10", "i8z", 19, "yd8z", ""),
                                                        coefficient("A10", "i8z", 20, "yd8z", "")}))));
  // The index is right-justified in two columns, giving (1, 9) and (1,10), but the names on the
  // left are not padded, so U10 and a10 push the equals sign one column right.
  EXPECT_TRUE(contains_block(
      run.main_f, merged({"      U9  = uu8z(1, 9)", "      U9x = uu8z(2, 9)", "      a9 = upr8z(2, 9)",
                          "      U10  = uu8z(1,10)", "      U10x = uu8z(2,10)", "      a10 = upr8z(2,10)"})));
  // Each equation has a single fixed condition, so i8z is the equation number itself, not the
  // doubled number of the coefficients.
  EXPECT_TRUE(contains_block(run.main_f, merged(coefficient("FB10", "i8z", 10, "fb8z", ""))));
  EXPECT_TRUE(contains_block(run.main_f, merged(framed(89))));
  EXPECT_TRUE(contains_block(run.main_f, merged(framed(105))));
  EXPECT_TRUE(contains_block(run.main_f, merged(framed(110))));
  EXPECT_TRUE(contains_block(run.main_f, merged(framed(114))));
  // These are the last two of the twenty blank answers: U is asked before A for each unknown.
  EXPECT_TRUE(contains_block(run.console, concat({{"      Replace U10 for postprocessing?"},
                                                  element_question("UPRINT(10) =", Blank::kDefault),
                                                  {"      Replace A10 for postprocessing?"},
                                                  element_question("APRINT(10) =", Blank::kDefault)})));
}

}  // namespace
}  // namespace vasko::testing
