// Complete sessions of every built generator, with the console input cut
// after each line in turn: the run must end with status 1, one line on
// standard error naming standard input, and exactly the answers accepted
// before the cut in "echo.out".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/complete_sessions.h"
#include "tests/support/driver_sandbox.h"

namespace vasko::testing {
namespace {

std::string first_lines(const std::vector<std::string>& lines, std::size_t count) {
  return join_lines(std::vector<std::string>(lines.begin(), lines.begin() + static_cast<long>(count)));
}

bool starts_with(const std::string& text, const std::string& prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

class CutInput : public ::testing::TestWithParam<Session> {
 protected:
  DriverSandbox sandbox_{numbered_catalog()};

  DriverRun full_run() {
    const Session& s = GetParam();
    const DriverRun full = sandbox_.run_in_process(console_text(s, s.lines.size()));
    EXPECT_EQ(full.status, 0) << full.errors;
    EXPECT_EQ(full.errors, "");
    EXPECT_EQ(split_lines(full.echo).size(), answers_before(s, s.lines.size()));
    return full;
  }

  // What a run whose console input ends after `count` lines must leave.
  void expect_cut(const DriverRun& cut, const DriverRun& full, std::size_t count) {
    const Session& s = GetParam();
    SCOPED_TRACE("input cut after line " + std::to_string(count));
    EXPECT_EQ(cut.status, 1);
    ASSERT_EQ(split_lines(cut.errors).size(), 1u) << cut.errors;
    EXPECT_EQ(cut.errors.back(), '\n');
    EXPECT_NE(cut.errors.find("standard input"), std::string::npos) << cut.errors;
    EXPECT_EQ(cut.echo, first_lines(split_lines(full.echo), answers_before(s, count)));
    // Nothing written so far is lost, and nothing is written that the full
    // run would not have written at that point.
    EXPECT_TRUE(starts_with(full.main_f, cut.main_f));
    EXPECT_TRUE(starts_with(full.console, cut.console));
  }
};

TEST_P(CutInput, EveryCutInProcessKeepsExactlyTheAcceptedAnswers) {
  const Session& s = GetParam();
  const DriverRun full = full_run();
  for (std::size_t count = 0; count < s.lines.size(); ++count) {
    expect_cut(sandbox_.run_in_process(console_text(s, count)), full, count);
  }
}

TEST_P(CutInput, CutsOfTheExecutableEndTheSameWay) {
  const Session& s = GetParam();
  const DriverRun full = full_run();
  for (std::size_t count : {std::size_t{0}, s.lines.size() / 2, s.lines.size() - 1}) {
    expect_cut(sandbox_.run(console_text(s, count)), full, count);
  }
}

// A last line without its newline is still an answer: it is logged (cut or
// padded to the prompt's width) before the input runs out.
TEST_P(CutInput, AnUnterminatedLastLineIsStillAccepted) {
  const Session& s = GetParam();
  const DriverRun full = full_run();
  const std::vector<std::string> echo = split_lines(full.echo);
  for (std::size_t count = 0; count < s.lines.size(); ++count) {
    const std::string& line = s.lines[count];
    if (is_pause(line) || line.size() < 2) continue;
    const std::string partial = line.substr(0, line.size() - 1);
    const DriverRun cut = sandbox_.run_in_process(console_text(s, count) + partial);
    SCOPED_TRACE("line " + std::to_string(count) + " cut to \"" + partial + "\"");
    EXPECT_EQ(cut.status, 1);
    EXPECT_EQ(split_lines(cut.errors).size(), 1u);
    const std::size_t answers = answers_before(s, count);
    const std::size_t width = echo[answers].size();
    EXPECT_EQ(cut.echo, first_lines(echo, answers) + pad(partial.substr(0, width), width) + "\n");
  }
}

INSTANTIATE_TEST_SUITE_P(Sessions, CutInput, ::testing::ValuesIn(complete_sessions()),
                         [](const ::testing::TestParamInfo<Session>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vasko::testing
