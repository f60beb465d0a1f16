// The replay scripts of the catalog's model problems in examples/, run in
// batch as a user would: "#" on the console hands the answers to the script
// and empty console lines answer the pauses. Each must give a complete
// program that compiles, with the answers the catalog's description and its
// "Model problem" hints name.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/expected_text.h"

namespace vasko::testing {
namespace {

const std::filesystem::path kSourceDir(VASKO_SOURCE_DIR);

struct Example {
  const char* name;
  const char* script;  // in examples/
  // A hint line of the catalog, the prompt lines it stands before and the
  // answer the script gives there (shown on the console as it is replayed).
  std::vector<Lines> hints;
  // Lines main.f must hold for the answers the description lists.
  std::vector<Lines> program;
  const char* condition;  // G on every one of the six faces
};

std::string integer_answer(const std::string& text) { return pad(text, kLineWidth); }
std::string expression_answer(const std::string& text) { return pad(text, kExpressionWidth); }

Lines grids_of_six_lines() {
  Lines lines;
  for (const std::string c : {"1", "2", "3"}) {
    lines = concat({lines,
                    {kRuler, "C     " + pad("NP" + c + "GRID = number of P" + c + "-grid lines", 72) + "#",
                     kRuler, pad("      PARAMETER (NP" + c + "GRID = 6)", 38)}});
  }
  return lines;
}

const Lines kOutputGridOfFive = {pad("      PARAMETER (NP1 = 5)", 38), pad("      PARAMETER (NP2 = 5)", 38),
                                 pad("      PARAMETER (NP3 = 5)", 38)};

std::vector<Example> examples() {
  return {
      {"SteadyTemperatureInACube",
       "m-steady-cube.in",
       {
           {shown("Model problem M: 3."), integer_prompt("in the range 0 to 3"), integer_answer("3")},
           {shown("Model problem M: 0."), "  ITRANS =", integer_prompt("in the range -3 to 3"),
            integer_answer("0")},
           {shown("Model problem M: 1."), integer_prompt("in the range 1 to 3"), integer_answer("1")},
           {shown("Model problem M: yes."), kYesNo, "y  "},
           {shown("Model problem M: 1."), "  NEQN =", integer_prompt("in the range 1 to 99"),
            integer_answer("1")},
           {shown("Model problem M: U."), " U1 =", "U   "},
       },
       {
           grids_of_six_lines(),
           kOutputGridOfFive,
           merged({"      ITRANS =          0"}),
           merged({"      ISOLVE =          1"}),
           merged({"      LINEAR = .TRUE."}),
           merged(coefficient("F", "i8z", 1, "yd8z", "Uxx + Uyy + Uzz")),
           merged(concat({{"                          if (j8z.eq.0) then"},
                          coefficient("G", "i8z", 1, "gd8z", "U - X*Y*Z")})),
           merged({"      IPERDC =          0"}),
           merged({"      IVAR =          1"}),
       },
       "U - X*Y*Z"},
      {"CoolingOfACube",
       "n-cooling-cube.in",
       {
           {shown("Model problem N: 3."), integer_prompt("in the range 0 to 3"), integer_answer("3")},
           {shown("Model problem N: 0."), "  ITRANS =", integer_prompt("in the range -3 to 3"),
            integer_answer("0")},
           {shown("Model problem N: 2."), integer_prompt("in the range 1 to 3"), integer_answer("2")},
           {shown("Model problem N: yes."), kYesNo, "y  "},
           {shown("Model problem N: 1."), "  NEQN =", integer_prompt("in the range 1 to 99"),
            integer_answer("1")},
           {shown("Model problem N: U."), " U1 =", "U   "},
           concat({{shown("Model problem N: U0 = sin(pi*X)*sin(pi*Y)*sin(pi*Z).")},
                   coefficient_question("U0", Blank::kDefaultToZero),
                   {expression_answer("sin(pi*X)*sin(pi*Y)*sin(pi*Z)")}}),
       },
       {
           grids_of_six_lines(),
           kOutputGridOfFive,
           {pad("      PARAMETER (NSAVE = 10)", 38)},
           merged({"      ITRANS =          0"}),
           merged({"      ISOLVE =          1"}),
           merged({"      LINEAR = .TRUE."}),
           merged({"      ADAPT = .FALSE."}),
           merged({"      NOUPDT = .TRUE."}),
           merged(assignment("NSTEPS =", "10")),
           merged({"      CRANKN = .FALSE."}),
           merged(coefficient("C", "i8z", -101, "yd8z", "1.0")),
           merged(coefficient("F", "i8z", 1, "yd8z", "Uxx + Uyy + Uzz")),
           merged(coefficient("U0", "i8z", 1, "u8z", "sin(pi*X)*sin(pi*Y)*sin(pi*Z)")),
           merged(concat(
               {{"                          if (j8z.eq.0) then"}, coefficient("G", "i8z", 1, "gd8z", "U")})),
           merged({"      IPERDC =          0"}),
           merged({"      IVAR =          1"}),
       },
       "U"},
  };
}

class ModelProblemScript : public ::testing::TestWithParam<Example> {};

TEST_P(ModelProblemScript, ReplaysInBatchToACompleteProgram) {
  const Example& e = GetParam();
  DriverSandbox sandbox(read_file(kSourceDir / "data" / "VASKO.SEQ"));
  const std::string script = read_file(kSourceDir / "examples" / e.script);
  ASSERT_FALSE(script.empty()) << e.script;
  sandbox.write_work_file("vasko.in", script);
  // "#", then an empty line for every pause the long help texts make.
  const DriverRun run = sandbox.run("#\n" + std::string(60, '\n'));
  expect_complete_program(sandbox, run);

  // Every line of the script was an answer, logged as the prompt read it.
  const Lines answers = split_lines(script);
  const Lines echo = split_lines(run.echo);
  ASSERT_EQ(echo.size(), answers.size());
  for (std::size_t k = 0; k < echo.size(); ++k) {
    EXPECT_EQ(echo[k].substr(0, answers[k].size()), answers[k]) << "answer " << k + 1;
    EXPECT_EQ(echo[k].find_first_not_of(' ', answers[k].size()), std::string::npos) << "answer " << k + 1;
  }
  for (const Lines& hint : e.hints) EXPECT_TRUE(contains_block(run.console, hint));
  for (const Lines& block : e.program) EXPECT_TRUE(contains_block(run.main_f, block));
  EXPECT_EQ(count_lines(run.main_f, merged_line("     & " + expression_answer(e.condition))), 6u);
}

INSTANTIATE_TEST_SUITE_P(Examples, ModelProblemScript, ::testing::ValuesIn(examples()), CaseName());

}  // namespace
}  // namespace vasko::testing
