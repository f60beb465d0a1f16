// The worked examples in examples/: each script answers a whole dialogue for
// one model problem of the project's catalog. Replayed in batch after one
// "#" (the console only answers the pauses), each must give a complete
// program that compiles, with every scripted answer read in order.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/expected_text.h"

namespace vasko::testing {
namespace {

const std::filesystem::path kExamples = std::filesystem::path(VASKO_SOURCE_DIR) / "examples";
const std::filesystem::path kCatalog = std::filesystem::path(VASKO_SOURCE_DIR) / "data" / "VASKO.SEQ";

std::string without_trailing_blanks(std::string line) {
  line.erase(line.find_last_not_of(' ') + 1);
  return line;
}

// The script's answers have been logged one by one, each as wide as its
// prompt.
void expect_every_answer_read(const std::string& echo, const std::string& script) {
  const Lines logged = split_lines(echo);
  const Lines answers = split_lines(script);
  ASSERT_EQ(logged.size(), answers.size());
  for (std::size_t k = 0; k < answers.size(); ++k) {
    EXPECT_EQ(without_trailing_blanks(logged[k]), without_trailing_blanks(answers[k])) << "answer " << k + 1;
  }
}

DriverRun replay_example(const DriverSandbox& sandbox, const std::filesystem::path& script) {
  sandbox.write_work_file("vasko.in", read_file(script));
  // Blank console lines for the pauses, however many the catalog's long
  // messages need; a complete script ends the run before they run out.
  return sandbox.run("#\n" + std::string(2000, '\n'));
}

TEST(Examples, EveryScriptReplaysInBatchToACompleteProgram) {
  if (!std::filesystem::exists(kCatalog)) GTEST_SKIP() << "no project catalog at " << kCatalog;
  std::vector<std::filesystem::path> scripts;
  for (const auto& entry : std::filesystem::directory_iterator(kExamples)) {
    if (entry.path().extension() == ".in") scripts.push_back(entry.path());
  }
  std::sort(scripts.begin(), scripts.end());
  ASSERT_FALSE(scripts.empty()) << "no scripts in " << kExamples;
  for (const auto& script : scripts) {
    SCOPED_TRACE(script.filename().string());
    DriverSandbox sandbox(read_file(kCatalog));
    const DriverRun run = replay_example(sandbox, script);
    expect_complete_program(sandbox, run);
    expect_every_answer_read(run.echo, read_file(script));
  }
}

// Model problem G: U'' + 1 = 0 on (0,1), U(0) = 0 fixed, Ux(1) = 0 free.
TEST(Examples, ElasticBarIsTheGalerkinProblemItsHelpTextDescribes) {
  if (!std::filesystem::exists(kCatalog)) GTEST_SKIP() << "no project catalog at " << kCatalog;
  DriverSandbox sandbox(read_file(kCatalog));
  const DriverRun run = replay_example(sandbox, kExamples / "g-elastic-bar.in");
  expect_complete_program(sandbox, run);
  EXPECT_TRUE(contains(run.main_f, "*** 1D PROBLEM SOLVED (GALERKIN METHOD) ***"));
  EXPECT_TRUE(contains_block(run.main_f, {pad("      PARAMETER (NXGRID = 11)", 38)}));
  EXPECT_TRUE(contains_block(run.main_f,
                             merged({"      IDEG =          2", comment("   *******STEADY-STATE PROBLEM")})));
  EXPECT_TRUE(contains_block(run.main_f, merged(concat({coefficient("F", "i8z", 1, "yd8z", "1"),
                                                        coefficient("A", "i8z", 2, "yd8z", "Ux")}))));
  EXPECT_TRUE(contains_block(run.main_f, merged({"      FIXL = .TRUE."})));
  EXPECT_TRUE(contains_block(run.main_f, merged({"      FIXR = .FALSE."})));
  EXPECT_TRUE(contains_block(run.main_f, merged(coefficient("FB", "i8z", 1, "fb8z", "0"))));
  EXPECT_TRUE(contains_block(run.main_f, merged(coefficient("GB", "i8z", 1, "gd8z", "0"))));
  // The model problem's own hints stand before the questions they answer.
  EXPECT_TRUE(contains_block(run.console, {shown("Model problem G: F = 1, A = Ux."), ""}));
  EXPECT_TRUE(contains_block(run.console, concat({{shown("Model problem G: FB = 0.")},
                                                  coefficient_question("FB", Blank::kDefaultToZero)})));
  EXPECT_TRUE(contains_block(run.console, concat({{shown("Model problem G: GB = 0.")},
                                                  coefficient_question("GB", Blank::kDefaultToZero)})));
}

}  // namespace
}  // namespace vasko::testing
