// The one-dimensional collocation generator, run end to end: the letter
// sets and reserved names of this generator.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/one_d_collocation/one_d_collocation_text.h"

namespace vasko::testing {
namespace {

using namespace one_d_collocation;

// Refused names are fed in front of accepted ones, first for parameters and then for unknowns. A
// refusal asks the same question again, so the session stays in step only if exactly the expected
// names are refused. The two kinds of name follow different rules: Xa is refused as a parameter,
// while XA is accepted as an unknown.
TEST(OneDCollocation, NameRulesRefuseTheGridAndTimeNames) {
  DriverSandbox sandbox(numbered_catalog());
  OneDDialogue d;
  d.parameters = Session();
  // The mixed case entries show that reserved names are compared without regard to case. T and X
  // fail on the one-letter rule instead, " A" on its leading blank and ABCDEFG on its seven
  // characters. The order must match the list of reasons below.
  for (const char* refused : {"NX", "xb", "DT", "tF", "T0", "pI", "T", "X", "Xa", " A", "ABCDEFG"}) {
    d.parameters.parameter_name(refused);
  }
  // TFX and XAB begin with the reserved TF and XA, so their acceptance shows that only a whole
  // name is reserved, not a prefix.
  d.parameters.parameter_name("TFX").expression("1.0").parameter_name("XAB").expression("2.0");
  d.parameters.parameter_name("Y").expression("3.0").parameter_name("IB").expression("4").parameter_name("");
  d.equations = Session().integer("2");
  // The first eight names are refused for U1, then XA becomes U1 and TF becomes U2. ABCD fails
  // because an unknown holds at most three characters, against six for a parameter.
  for (const char* name : {"T", "X", "I", "n", "NX", "PI", "pi", "ABCD", "XA", "TF"})
    d.equations.unknown_name(name);
  d.coefficients = Session().yes_no("n").expressions({"XAxx", "TFxx"});
  d.boundary = Session().expressions({"XA", "TF", "XA", "TF"});
  d.output_modification = Session().expressions({"", "", "", ""});
  const DriverRun run = run_complete(sandbox, d);

  // Each refusal says the rule the name broke.
  const std::string reserved = " is reserved for the generated program";
  const std::string one_letter = "' is not a one-letter name here: those are A-S, U-W, Y, Z, in either case";
  Lines expected_console;
  for (const std::string& reason :
       {"NX" + reserved, "xb" + reserved, "DT" + reserved, "tF" + reserved, "T0" + reserved, "pI" + reserved,
        "'T" + one_letter, "'X" + one_letter, "Xa" + reserved, std::string("a name begins in column 1"),
        std::string("a parameter name holds at most 6 characters")})
    expected_console.insert(expected_console.end(),
                            {kParameterNameQuestion, kRefusedParameterName, "|---- " + reason});
  // After the last refusal the accepted names follow without a gap. Each label pads its name to
  // six columns, and the note for IB stands between the question and its label.
  expected_console.insert(expected_console.end(),
                          {kParameterNameQuestion, "  TFX    =", kExpressionBar, kParameterNameQuestion,
                           "  XAB    =", kExpressionBar, kParameterNameQuestion, "  Y      =", kExpressionBar,
                           kParameterNameQuestion, " Note: IB     must be an integer.",
                           "  IB     =", kExpressionBar, kParameterNameQuestion});
  EXPECT_TRUE(contains_block(run.console, expected_console));

  const std::string unknown_letter =
      "' is not a one-letter name here: those are A-H, O-S, U-W, Y, Z, in either case";
  Lines unknowns_console = {shown(137)};
  for (const std::string& reason :
       {"'T" + unknown_letter, "'X" + unknown_letter, "'I" + unknown_letter, "'n" + unknown_letter,
        std::string(
            "a longer name cannot begin with 'N' here: it begins with one of A-H, O-Z, in either case"),
        "PI" + reserved, "pi" + reserved, std::string("the name of an unknown holds at most 3 characters")})
    unknowns_console.insert(unknowns_console.end(), {" U1 =", kRefusedUnknownName, "|---- " + reason});
  unknowns_console.insert(unknowns_console.end(), {" U1 =", " U2 ="});
  EXPECT_TRUE(contains_block(run.console, unknowns_console));

  EXPECT_TRUE(contains_block(run.main_f, merged(concat({
                                             {"      do 78755 iprob=1,nprob"},
                                             framed(135),
                                             assignment("TFX    =", "1.0"),
                                             assignment("XAB    =", "2.0"),
                                             assignment("Y      =", "3.0"),
                                             {comment(" Note: IB     must be an integer.")},
                                             assignment("IB     =", "4"),
                                         }))));
  // Each parameter fills six columns whatever its length, so TFX is followed by three blanks
  // before the comma.
  const std::string common = "      common/parm8z/ pi,TFX   ,XAB   ,Y     ,IB    ";
  // The main program's line and one in each of pdes8z, u8z, gb8z, pmod8z, postpr.
  EXPECT_EQ(count_lines(run.main_f, common), 1u);
  // The main program's line is counted in its plain form above, while the copies in the five
  // subprograms are looked up in the form merged_line gives them.
  EXPECT_EQ(count_lines(run.main_f, merged_line(common)), 5u);
  EXPECT_TRUE(contains_block(run.main_f, merged(values_of({"XA", "TF"}, 3))));
  EXPECT_TRUE(contains_block(run.console, coefficient_question("F1", Blank::kRefused)));
}

// Six entries fill the first line of the parameter common block; the
// continuation group then opens a line of its own even when it stays empty.
TEST(OneDCollocation, ManyGlobalParametersContinueTheCommonLineInEveryUnit) {
  // Six is the largest count that fits the first line and seven the smallest that needs the
  // second, so the pair tests both sides of the boundary. With six the continuation is a bare &,
  // with seven it carries P7.
  for (int count : {6, 7}) {
    SCOPED_TRACE(count);
    DriverSandbox sandbox(numbered_catalog());
    OneDDialogue d;
    d.parameters = Session();
    for (int k = 1; k <= count; ++k) d.parameters.parameter_name("P" + std::to_string(k)).expression("1.0");
    d.parameters.parameter_name("");
    const DriverRun run = run_complete(sandbox, d);

    const Lines common = {"      common/parm8z/ pi,P1    ,P2    ,P3    ,P4    ,P5    ,P6    ",
                          count == 6 ? "     &" : "     &,P7    "};
    EXPECT_TRUE(contains_block(
        run.main_f,
        concat({{"      PARAMETER (NSAVE = 1)"},
                common,
                merged({"      dimension xgrid(nxgrid),xout8z(0:nx),xcross(100),tout8z(0:nsave)"})})));
    // pdes8z, u8z, gb8z, pmod8z and postpr.
    const Lines lines = split_lines(run.main_f);
    // The block spans two lines, so counting single lines would not do. Each search starts one
    // line after the previous match; without the + 1 the same block would be found forever.
    std::size_t units = 0;
    for (std::size_t at = find_block(lines, merged(common)); at != std::string::npos;
         at = find_block(lines, merged(common), at + 1)) {
      ++units;
    }
    EXPECT_EQ(units, 5u);
  }
}

}  // namespace
}  // namespace vasko::testing
