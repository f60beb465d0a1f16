// Batch replay, `printf '#\n' | vasko`: the console holds only the "#"
// that hands over to "vasko.in", so every "[RETURN]" pause meets the end of
// the console input and passes as if RETURN had been pressed. A complete
// script gives the same program as the typed session; a script that stops
// early leaves the next answer to the ended console, which ends the run.
#include <gtest/gtest.h>
#include <sys/types.h>

#include <string>

#include "tests/support/complete_sessions.h"
#include "tests/support/expected_text.h"
#include "tests/support/session.h"

namespace vasko::testing {
namespace {

class BatchReplay : public ::testing::TestWithParam<CompleteSession> {};

TEST_P(BatchReplay, ACompleteScriptGivesTheTypedProgram) {
  const Session& s = GetParam().session;
  DriverSandbox sandbox(numbered_catalog());
  const DriverRun typed = run_typed(sandbox, s);
  expect_complete_run(sandbox, typed, s);

  sandbox.write_work_file("vasko.in", s.script());
  // Standard input is a pipe that the writer closes after the "#", as in
  // the shell's pipeline.
  const DriverRun batch = sandbox.run("#\n", {.while_running = [](pid_t) {}});
  expect_complete_run(sandbox, batch, s);
  EXPECT_TRUE(same_text(batch.main_f, split_lines(typed.main_f)));
}

// Without its last answer the script runs out where the console owes that
// answer: the end-of-input error, exit 1, and every earlier answer logged.
TEST_P(BatchReplay, AScriptThatStopsEarlyEndsTheRunAtTheNextAnswer) {
  const Session& s = GetParam().session;
  DriverSandbox sandbox(numbered_catalog());
  Lines script = split_lines(s.script());
  script.pop_back();
  sandbox.write_work_file("vasko.in", join_lines(script));
  const DriverRun batch = sandbox.run("#\n");
  EXPECT_EQ(batch.status, 1);
  EXPECT_EQ(batch.errors, "vasko: end of input on standard input\n");
  Lines echo = split_lines(s.echo());
  echo.pop_back();
  EXPECT_EQ(batch.echo, join_lines(echo));
}

INSTANTIATE_TEST_SUITE_P(Sessions, BatchReplay, ::testing::ValuesIn(complete_sessions()), CaseName());

// A pause with nothing left on the console passes; the answer after it is
// owed by the console, so the run ends there, naming standard input.
TEST(BatchReplay, ThePauseAfterTheModelProblemPassesAndTheNextTypedAnswerFails) {
  DriverSandbox sandbox(
      make_catalog({{1, ' ', "Variant?"}, {3, 'A', "model problem A"}, {4, ' ', "Dimensions?"}}));
  Session s;
  s.yes_no("y").integer("1");
  const DriverRun run = run_typed(sandbox, s);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.errors, "vasko: end of input on standard input\n");
  EXPECT_EQ(run.console, join_lines({shown("Variant?"), kYesNo, integer_prompt("in the range 0 to 15"),
                                     shown("model problem A"), kPauseLine, shown("Dimensions?"),
                                     integer_prompt("in the range 0 to 3")}));
  EXPECT_EQ(run.echo, s.echo());
  EXPECT_EQ(run.main_f, join_lines(concat({kBanner, framed("model problem A")})));
}

}  // namespace
}  // namespace vasko::testing
