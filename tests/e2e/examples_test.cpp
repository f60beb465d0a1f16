// The worked examples in examples/: each script answers the whole dialogue
// of one model problem of the project's catalog, as that problem's help
// text describes it, and replays in batch (`printf '#\n' | vasko`) to a
// complete main.f that compiles. One row per script in kExamples below;
// examples/README.md says how to add one.
#include <gtest/gtest.h>
#include <sys/types.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include "tests/support/expected_text.h"
#include "tests/support/session.h"

#ifndef VASKO_SOURCE_DIR
#error "VASKO_SOURCE_DIR must name the project root"
#endif

namespace vasko::testing {
namespace {

namespace fs = std::filesystem;

const fs::path kExamplesDir = fs::path(VASKO_SOURCE_DIR) / "examples";
const fs::path kProjectCatalog = fs::path(VASKO_SOURCE_DIR) / "data" / "VASKO.SEQ";

// The title comment each generator opens main.f with.
constexpr const char* kZeroD = "*** 0D PROBLEM SOLVED ***";
constexpr const char* kOneDCollocation = "*** 1D PROBLEM SOLVED (COLLOCATION METHOD) ***";

// The comment of the problem kind in the main program.
constexpr const char* kSteadyState = "   *******STEADY-STATE PROBLEM";
constexpr const char* kTimeDependent = "   *******TIME-DEPENDENT PROBLEM";
constexpr const char* kEigenvalue = "   *******EIGENVALUE PROBLEM";

struct Example {
  const char* name;    // the test's name
  const char* script;  // the file in examples/
  char model_problem;  // its letter in the catalog: the variant the script chooses
  const char* title;   // the generator's title comment
  const char* kind;    // the problem kind's comment
};

const Example kExamples[] = {
    {"AHeatConductionInARod", "a-heat-conduction-in-a-rod.in", 'A', kOneDCollocation, kSteadyState},
    {"BDiffusionInARod", "b-diffusion-in-a-rod.in", 'B', kOneDCollocation, kTimeDependent},
    {"CVibratingString", "c-vibrating-string.in", 'C', kOneDCollocation, kEigenvalue},
    {"DDecayChain", "d-decay-chain.in", 'D', kZeroD, kTimeDependent},
    {"ECircleMeetsHyperbola", "e-circle-meets-hyperbola.in", 'E', kZeroD, kSteadyState},
    {"FTwoByTwoEigenvalues", "f-two-by-two-eigenvalues.in", 'F', kZeroD, kEigenvalue},
    {"OSimplySupportedBeam", "o-simply-supported-beam.in", 'O', kOneDCollocation, kSteadyState},
};

std::string without_trailing_blanks(const std::string& line) {
  return line.substr(0, line.find_last_not_of(' ') + 1);
}

Lines trimmed_lines(const std::string& text) {
  Lines lines = split_lines(text);
  std::transform(lines.begin(), lines.end(), lines.begin(), without_trailing_blanks);
  return lines;
}

class ExampleTest : public ::testing::TestWithParam<Example> {};

TEST_P(ExampleTest, ReplaysInBatchToACompleteProgramThatCompiles) {
  const Example& e = GetParam();
  const std::string script = read_file(kExamplesDir / e.script);
  ASSERT_FALSE(script.empty()) << "no " << (kExamplesDir / e.script);
  DriverSandbox sandbox(read_file(kProjectCatalog));
  sandbox.write_work_file("vasko.in", script);
  // Standard input is a pipe holding only the "#", as in the shell.
  const DriverRun run = sandbox.run("#\n", {.while_running = [](pid_t) {}});
  expect_complete_program(sandbox, run);
  // Every script line was read as an answer, in order, and nothing more.
  EXPECT_TRUE(same_lines(trimmed_lines(run.echo), trimmed_lines(script)));
  // The chosen model problem's description stands right after the banner.
  const Lines main_f = split_lines(run.main_f);
  ASSERT_GT(main_f.size(), 5u);
  EXPECT_EQ(main_f[3], kRuler);
  EXPECT_TRUE(contains(run.main_f, "\nC     " + std::string(1, e.model_problem) + ": ")) << e.model_problem;
  EXPECT_TRUE(contains_block(main_f, {comment(e.title)}));
  EXPECT_TRUE(contains_block(main_f, merged({comment(e.kind)})));
}

INSTANTIATE_TEST_SUITE_P(Examples, ExampleTest, ::testing::ValuesIn(kExamples), CaseName());

// No script without its row, no row without its script, and every script
// in the table of examples/README.md.
TEST(Examples, EveryScriptHasItsRowAndItsLineInTheReadme) {
  std::set<std::string> scripts;
  for (const auto& entry : fs::directory_iterator(kExamplesDir)) {
    if (entry.path().extension() == ".in") scripts.insert(entry.path().filename().string());
  }
  std::set<std::string> rows;
  for (const Example& e : kExamples) rows.insert(e.script);
  EXPECT_EQ(scripts, rows);
  const std::string readme = read_file(kExamplesDir / "README.md");
  for (const std::string& script : scripts) {
    EXPECT_TRUE(
        contains(readme, "| `cp ../examples/" + script + " vasko.in && printf '#\\n' \\| ../build/vasko` |"))
        << script << " has no row in examples/README.md";
  }
}

}  // namespace
}  // namespace vasko::testing
