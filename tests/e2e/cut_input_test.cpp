// Complete sessions of every built generator, with the console input cut
// after each line in turn: the run must end with status 1, one line on
// standard error naming standard input, and exactly the answers accepted
// before the cut in "echo.out".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/complete_sessions.h"
#include "tests/support/expected_text.h"

namespace vasko::testing {
namespace {

bool starts_with(const std::string& text, const std::string& prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

class CutInput : public ::testing::TestWithParam<CompleteSession> {
 protected:
  DriverSandbox sandbox_{numbered_catalog()};

  DriverRun full_run() {
    const Session& s = GetParam().session;
    const DriverRun full = sandbox_.run_in_process(s.console());
    EXPECT_EQ(full.status, 0) << full.errors;
    EXPECT_EQ(full.errors, "");
    EXPECT_EQ(full.echo, s.echo());
    return full;
  }

  // What a run whose console input ends after `count` lines must leave.
  void expect_cut(const DriverRun& cut, const DriverRun& full, std::size_t count) {
    const Session& s = GetParam().session;
    SCOPED_TRACE("input cut after line " + std::to_string(count));
    EXPECT_EQ(cut.status, 1);
    ASSERT_EQ(split_lines(cut.errors).size(), 1u) << cut.errors;
    EXPECT_EQ(cut.errors.back(), '\n');
    EXPECT_TRUE(contains(cut.errors, "standard input")) << cut.errors;
    EXPECT_EQ(cut.echo, s.echo_of_first(count));
    // Nothing written so far is lost, and nothing is written that the full
    // run would not have written at that point.
    EXPECT_TRUE(starts_with(full.main_f, cut.main_f));
    EXPECT_TRUE(starts_with(full.console, cut.console));
  }
};

TEST_P(CutInput, EveryCutInProcessKeepsExactlyTheAcceptedAnswers) {
  const Session& s = GetParam().session;
  const DriverRun full = full_run();
  for (std::size_t count = 0; count < s.console_line_count(); ++count) {
    expect_cut(sandbox_.run_in_process(s.console(count)), full, count);
  }
}

TEST_P(CutInput, CutsOfTheExecutableEndTheSameWay) {
  const Session& s = GetParam().session;
  const DriverRun full = full_run();
  for (std::size_t count : {std::size_t{0}, s.console_line_count() / 2, s.console_line_count() - 1}) {
    expect_cut(sandbox_.run(s.console(count)), full, count);
  }
}

// A last line without its newline is still an answer: it is logged (cut or
// padded to the prompt's width) before the input runs out.
TEST_P(CutInput, AnUnterminatedLastLineIsStillAccepted) {
  const Session& s = GetParam().session;
  full_run();  // the session itself is complete
  const Lines lines = s.console_lines();
  for (std::size_t count = 0; count < lines.size(); ++count) {
    const std::string& line = lines[count];
    if (!s.is_answer(count) || line.size() < 2) continue;
    const std::string partial = line.substr(0, line.size() - 1);
    const DriverRun cut = sandbox_.run_in_process(s.console(count) + partial);
    SCOPED_TRACE("line " + std::to_string(count) + " cut to \"" + partial + "\"");
    EXPECT_EQ(cut.status, 1);
    EXPECT_EQ(split_lines(cut.errors).size(), 1u);
    const std::string before = s.echo_of_first(count);
    const std::size_t width = s.echo_of_first(count + 1).size() - before.size() - 1;
    EXPECT_EQ(cut.echo, before + pad(partial.substr(0, width), width) + "\n");
  }
}

INSTANTIATE_TEST_SUITE_P(Sessions, CutInput, ::testing::ValuesIn(complete_sessions()), CaseName());

// The same sessions with a slip taken back ("#<") in the middle and the
// help text before the last prompt shown again ("#?"): a cut anywhere keeps
// the answers still given at that point, no more.
std::vector<CompleteSession> sessions_with_take_back_and_help_again() {
  std::vector<CompleteSession> sessions;
  for (const CompleteSession& c : complete_sessions()) {
    std::vector<std::size_t> places;
    for (std::size_t k = 0; k < c.session.console_line_count(); ++k) {
      if (c.session.is_answer(k) && c.session.takes_slips_at(k, 1)) places.push_back(k);
    }
    if (places.empty()) continue;
    Session s = c.session.with_help_again(c.session.console_line_count() - 1);
    s = s.with_slips(places[places.size() / 2], {"0.5*slip"});
    sessions.push_back({c.name, s});
  }
  return sessions;
}

INSTANTIATE_TEST_SUITE_P(TakenBack, CutInput, ::testing::ValuesIn(sessions_with_take_back_and_help_again()),
                         CaseName());

}  // namespace
}  // namespace vasko::testing
