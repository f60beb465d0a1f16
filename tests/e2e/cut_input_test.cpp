// Complete sessions of every built generator, with the console input cut
// after each line in turn: the run must end with status 1, one line on
// standard error naming standard input, and exactly the answers accepted
// before the cut in "echo.out".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/driver_sandbox.h"

namespace vasko::testing {
namespace {

// Marks a console line that answers a "[RETURN]" pause: read from the
// console like an answer, but never logged.
const char* const kPause = "\x01pause";

struct Session {
  const char* name;
  std::vector<std::string> lines;  // console lines, kPause where a pause waits
};

// Each session answers every question of one dialogue against the numbered
// catalog and ends with status 0. Refused answers ("maybe", "x", "16",
// NXGRID 1, the reserved name "pi") are part of the dialogue too: they are
// logged like accepted ones.
const std::vector<Session>& sessions() {
  static const std::vector<Session> table = {
    {"ZeroDNonlinearSteadyWithRefusedAnswers",
     {
      "maybe", "n", "x", "0", "n", "1.0", "", "n", "1", "n", "1.0", "1", "u1", "n", "0", "n", "1.0",
      "1.0", "1.0", "n", "1.0", "0", "n"
     }},
    {"ZeroDTimeDependentDoublePrecisionWithParameters",
     {
      "n", "0", "y", "1.0", "pi", "alpha", "2.5", "", "y", "4", "2", "1.0", "1.0", "n", "n", "1.0",
      "n", "2", "u1", "u2", "n", "0", "n", "1.0", "1.0", "1.0", "1.0", "1.0", "1.0", "1.0", "1.0",
      "1.0", "1.0", "n", "1.0", "1.0", "n", "n", "1.0", "1.0", "1", "1", "1", "T", "2", "1", "1.0",
      "1.0", "T", "0", "n"
     }},
    {"ZeroDComplexEigenvalue",
     {
      "n", "0", "n", "1.0", "", "n", "3", kPause, "y", "1.0", "1.0", "1.0", "1", "u1", "0", "n",
      "1.0", "1.0", "1.0", "n", "1.0", "1", "1", "T", "0", "n"
     }},
    {"OneDTimeDependentPeriodicWithEveryOutputAndAFunction",
     {
      "n", "1", "2", "n", "1.0", "", "n", "1", "5", "1.0", "1.0", "1.0", "1.0", "1.0", "2", "1.0",
      "1.0", "n", "n", "1.0", "n", "2", "u1", "u2", "n", "0", "0", "n", "1.0", "1.0", "1.0", "1.0",
      "1.0", "1.0", "1.0", "1.0", "1.0", "1.0", "1.0", "1.0", "1.0", "1.0", "1.0", "1.0", "1.0",
      "1.0", "1.0", "1.0", "n", "n", "1", kPause, kPause, "1.0", "1.0", "1.0", "1.0", "1", "1.0",
      "1.0", "1", "1", "1", "1.0", "1.0", "1.0", "T", "2", "1", "1", "1.0", "1.0", "1.0", "1.0",
      "1.0", "T", "3", "1", "1.0", "1.0", "1.0", "1.0", "T", "0", "n", "y", "f", "5", "T", "1.0",
      "1", "n"
     }},
    {"OneDSteadyAfterAVariantWithFiniteDifferenceJacobian",
     {
      "y", "16", "2", kPause, "1", "2", "n", "1.0", "", "n", "3", "1.0", "1.0", "1.0", "1", "n",
      "1.0", "1", "u1", "y", "0", "0", "n", "1.0", "1.0", "n", "0", "1.0", "1.0", "1.0", "1.0", "1",
      "1.0", "1.0", "2", "1", "1", "1.0", "1.0", "T", "0", "n", "n"
     }},
    {"OneDEigenvalueWithOutputPointsFromABlock",
     {
      "n", "1", "2", "n", "1.0", "", "y", "2", "1.0", "1.0", "3", kPause, "n", "1.0", "1.0", "3",
      "u1", "u2", "u3", "0", "0", "n", "1.0", "1.0", "1.0", "1.0", "1.0", "1.0", "1.0", "1.0",
      "1.0", "1.0", "1.0", "1.0", "n", "1.0", "1.0", "1.0", "n", "0", "n", "1.0", "1.0", "1.0", "n",
      "1.0", "1.0", "1.0", "n", "1.0", "1.0", "1.0", "1.0", "1.0", "1.0", "-4", "      xout8z(0)=0",
      "      xout8z(1)=1", "", "0", "n", "n"
     }},
  };
  return table;
}

bool is_pause(const std::string& line) { return line == kPause; }

// The console text of the first `count` lines.
std::string console_text(const Session& s, std::size_t count) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) text += (is_pause(s.lines[i]) ? "" : s.lines[i]) + "\n";
  return text;
}

// Answers (lines that are not pauses) among the first `count` lines.
std::size_t answers_before(const Session& s, std::size_t count) {
  std::size_t answers = 0;
  for (std::size_t i = 0; i < count; ++i) answers += is_pause(s.lines[i]) ? 0 : 1;
  return answers;
}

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

INSTANTIATE_TEST_SUITE_P(Sessions, CutInput, ::testing::ValuesIn(sessions()),
                         [](const ::testing::TestParamInfo<Session>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vasko::testing
