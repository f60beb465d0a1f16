// Taking answers back: "#<" at a prompt or a pause undoes the last answer
// given at a prompt and asks its question again; the run that goes on with
// the right answer leaves the main.f and echo.out of the run typed without
// the slip. "#?" shows the help text before a prompt again. A previous
// session is kept as echo.out~ and main.f~.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/complete_sessions.h"
#include "tests/support/expected_text.h"
#include "tests/support/project_files.h"
#include "tests/support/session.h"

namespace vasko::testing {
namespace {

namespace fs = std::filesystem;

const std::string kNothingToTakeBack = "|---- Nothing to take back: this is the first question";

// Console lines of the session where `count` slips in a row can be made, in
// order.
std::vector<std::size_t> slip_places(const Session& s, std::size_t count) {
  std::vector<std::size_t> places;
  for (std::size_t k = 0; k < s.console_line_count(); ++k) {
    if (s.is_answer(k) && s.takes_slips_at(k, count)) places.push_back(k);
  }
  return places;
}

class TakeBackInEveryGenerator : public ::testing::TestWithParam<CompleteSession> {};

// A slip taken back at once, early, in the middle and late in the session:
// the program and the log are those of the session typed without it.
TEST_P(TakeBackInEveryGenerator, ASlipTakenBackLeavesTheSessionAsTypedWithoutIt) {
  const Session& s = GetParam().session;
  DriverSandbox sandbox(numbered_catalog());
  const DriverRun plain = run_complete(sandbox, s);
  const std::vector<std::size_t> places = slip_places(s, 1);
  ASSERT_FALSE(places.empty());
  for (const std::size_t at : {places.front(), places[places.size() / 2], places.back()}) {
    SCOPED_TRACE("slip at console line " + std::to_string(at));
    const DriverRun run = run_typed(sandbox, s.with_slips(at, {"999.0*slip"}));
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(run.echo, plain.echo);
    EXPECT_EQ(run.main_f, plain.main_f);
  }
}

// Two slips in a row, taken back one after the other.
TEST_P(TakeBackInEveryGenerator, SeveralAnswersTakenBackInARow) {
  const Session& s = GetParam().session;
  DriverSandbox sandbox(numbered_catalog());
  const std::vector<std::size_t> places = slip_places(s, 2);
  if (places.empty()) GTEST_SKIP() << "no two expressions in a row";
  const DriverRun plain = run_complete(sandbox, s);
  const DriverRun run = run_typed(sandbox, s.with_slips(places[places.size() / 2], {"1.5*slip", "2.5*slip"}));
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.echo, plain.echo);
  EXPECT_EQ(run.main_f, plain.main_f);
}

INSTANTIATE_TEST_SUITE_P(Sessions, TakeBackInEveryGenerator, ::testing::ValuesIn(complete_sessions()),
                         [](const auto& info) { return std::string(info.param.name); });

const Session& complete_session(const std::string& name) {
  const auto found = std::find_if(complete_sessions().begin(), complete_sessions().end(),
                                  [&](const CompleteSession& c) { return c.name == name; });
  if (found == complete_sessions().end()) throw std::runtime_error("no complete session " + name);
  return found->session;
}

// The 0D eigenvalue session pauses after the eigenvalue message, between
// the problem kind and the question whether the eigenvalues are complex.
// The kind taken back at that pause, and the question after the pause taken
// back at the next prompt, which waits at the pause again: the pause is
// shown once more than in the session itself.
TEST(TakeBack, AtAPauseAndAcrossIt) {
  const Session& s = complete_session("ZeroDComplexEigenvalue");
  DriverSandbox sandbox(numbered_catalog());
  const DriverRun plain = run_complete(sandbox, s);
  std::size_t pause = 0;
  while (s.is_answer(pause)) ++pause;
  const Lines lines = s.console_lines();
  for (const std::size_t at : {pause - 1, pause + 1}) {
    SCOPED_TRACE("the answer " + lines[at] + " taken back");
    const DriverRun run = run_typed(sandbox, s.with_slips(at, {lines[at]}));
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.echo, plain.echo);
    EXPECT_EQ(run.main_f, plain.main_f);
    EXPECT_EQ(count_lines(run.console, kPauseLine), count_lines(plain.console, kPauseLine) + 1);
  }
}

// "#<" at the first prompt has nothing to take back: the console says so in
// one line, and the prompt waits for its answer.
TEST(TakeBack, AtTheFirstPromptThereIsNothingToTakeBack) {
  const Session& s = complete_session("ZeroDNonlinearSteadyWithRefusedAnswers");
  DriverSandbox sandbox(numbered_catalog());
  const DriverRun plain = run_complete(sandbox, s);
  const DriverRun run = sandbox.run("#<\n" + s.console());
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.echo, plain.echo);
  EXPECT_EQ(run.main_f, plain.main_f);
  Lines expected = split_lines(plain.console);
  ASSERT_GE(expected.size(), 2u);
  expected.insert(expected.begin() + 2, kNothingToTakeBack);
  EXPECT_EQ(split_lines(run.console), expected);
}

// A session whose answers from console line `at` on come from vasko.in,
// handed over with `switch_line` ("#" or "#@"): the console and the script.
struct Handover {
  std::string console;
  std::string script;
};
Handover handed_over(const Session& s, std::size_t at, const std::string& switch_line) {
  return {s.console(at) + switch_line + "\n", s.after(at).script()};
}

// An answer from vasko.in taken back: the script hands over to the console
// right after the slip, "#<" takes it back, the question is asked again at
// the console, and "#" (or "#@") goes on with the script where it stood.
// With "#@" the GUI markers written after it are taken back too, until
// "#@" is typed again.
TEST(TakeBack, AnAnswerFromTheScriptAndAcrossTheGuiSwitch) {
  const Session& s = complete_session("ZeroDTimeDependentDoublePrecisionWithParameters");
  const std::vector<std::size_t> places = slip_places(s, 1);
  const std::size_t at = places[places.size() / 2];
  for (const std::string switch_line : {"#", "#@"}) {
    SCOPED_TRACE(switch_line);
    DriverSandbox sandbox(numbered_catalog());
    const Handover plain_parts = handed_over(s, at, switch_line);
    sandbox.write_work_file("vasko.in", plain_parts.script);
    const DriverRun plain = sandbox.run(plain_parts.console);
    ASSERT_EQ(plain.status, 0) << plain.errors;
    ASSERT_EQ(plain.echo, s.echo());
    if (switch_line == "#@") {
      ASSERT_TRUE(contains(plain.main_f, "-> INPUT FROM GUI <-"));
    }

    sandbox.write_work_file("vasko.in", "4.0*slip\n#\n" + plain_parts.script);
    const DriverRun run = sandbox.run(plain_parts.console + "#<\n" + switch_line + "\n");
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.echo, plain.echo);
    EXPECT_EQ(run.main_f, plain.main_f);
    EXPECT_TRUE(contains(run.console,
                         "|---- Line 2 of vasko.in hands the answers to the console; # goes on with line 3\n"));

    // Taken back and typed on: the program is that of the session typed
    // on the console throughout, without any GUI marker.
    const DriverRun typed = run_complete(sandbox, s);
    sandbox.write_work_file("vasko.in", "4.0*slip\n#\n");
    const DriverRun typed_on = sandbox.run(plain_parts.console + "#<\n" + s.after(at).console());
    EXPECT_EQ(typed_on.status, 0) << typed_on.errors;
    EXPECT_EQ(typed_on.echo, typed.echo);
    EXPECT_EQ(typed_on.main_f, typed.main_f);
  }
}

// The script answers everything; at the pause after the eigenvalue message
// "#<" takes back the problem kind it gave, which is typed again at the
// console; "#" then goes on with the script's next line.
TEST(TakeBack, AnAnswerFromTheScriptAtAPause) {
  const Session& s = complete_session("ZeroDComplexEigenvalue");
  DriverSandbox sandbox(numbered_catalog());
  const DriverRun plain = run_replayed(sandbox, s);
  ASSERT_EQ(plain.status, 0) << plain.errors;
  std::size_t pause = 0;
  while (s.is_answer(pause)) ++pause;
  const std::string kind = s.console_lines()[pause - 1];
  sandbox.write_work_file("vasko.in", s.script());
  const DriverRun run = sandbox.run("#\n#<\n" + kind + "\n\n#\n");
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.echo, plain.echo);
  EXPECT_EQ(run.main_f, plain.main_f);
}

// "#?" at a prompt whose help text runs over a page shows it again, pausing
// again after its 22nd line; nothing of it is logged or written.
TEST(HelpAgain, ShowsTheHelpTextBeforeThePromptAgain) {
  std::vector<CatalogLine> catalog;
  for (int n = 1; n <= 999; ++n) {
    if (n == 8) {
      for (int k = 1; k <= 25; ++k) catalog.push_back({8, ' ', "NPROB HELP " + std::to_string(k)});
    } else {
      catalog.push_back({n, ' ', "MSG " + std::to_string(n)});
    }
  }
  DriverSandbox sandbox(make_catalog(catalog));
  const Session& base = complete_session("ZeroDNonlinearSteadyWithRefusedAnswers");
  // maybe, n, x, 0, the precision: then message 8 pauses before NPROB.
  Session s = base.first(5);
  s.pause().then(base.after(5));
  const DriverRun plain = run_complete(sandbox, s);
  const DriverRun run = run_typed(sandbox, s.with_help_again(6));
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.echo, plain.echo);
  EXPECT_EQ(run.main_f, plain.main_f);
  // Message 8 with its pause, the prompt and its bar, once more.
  Lines again;
  for (int k = 1; k <= 22; ++k) again.push_back(shown("NPROB HELP " + std::to_string(k)));
  again.push_back(kPauseLine);
  for (int k = 23; k <= 25; ++k) again.push_back(shown("NPROB HELP " + std::to_string(k)));
  const Lines question = expression_question("NPROB", Blank::kDefault);
  again.insert(again.end(), question.begin(), question.end());
  Lines expected = split_lines(plain.console);
  const std::size_t at = find_block(expected, again);
  ASSERT_NE(at, std::string::npos);
  expected.insert(expected.begin() + static_cast<std::ptrdiff_t>(at + again.size()), again.begin(), again.end());
  EXPECT_EQ(split_lines(run.console), expected);
}

// A complete run, then one quit at its first prompt, then another complete
// one: the first run's files stay the backup, for the run quit at once left
// an empty echo.out, which is simply replaced.
TEST(LastSession, IsKeptAndARunQuitAtOnceNeverPushesItOut) {
  DriverSandbox sandbox(numbered_catalog());
  const Session& first = complete_session("ZeroDNonlinearSteadyWithRefusedAnswers");
  const Session& third = complete_session("ZeroDComplexEigenvalue");
  const DriverRun complete = run_complete(sandbox, first);
  const fs::path work = sandbox.work_dir();
  EXPECT_FALSE(fs::exists(work / "echo.out~"));

  const DriverRun quit = sandbox.run("");
  EXPECT_EQ(quit.status, 1);
  EXPECT_EQ(quit.echo, "");
  EXPECT_EQ(read_file(work / "echo.out~"), complete.echo);
  EXPECT_EQ(read_file(work / "main.f~"), complete.main_f);
  EXPECT_EQ(quit.console, shown(1) + "\n" + kYesNo + "\n") << "no line about the backup";

  const DriverRun again = run_complete(sandbox, third);
  EXPECT_EQ(read_file(work / "echo.out~"), complete.echo);
  EXPECT_EQ(read_file(work / "main.f~"), complete.main_f);
  EXPECT_EQ(again.echo, third.echo());

  // The next start keeps the third session.
  const DriverRun fourth = sandbox.run("");
  EXPECT_EQ(read_file(work / "echo.out~"), again.echo);
  EXPECT_EQ(read_file(work / "main.f~"), again.main_f);
  EXPECT_EQ(fourth.status, 1);
}

// A backup that cannot be made ends the run with one line before either
// file is changed.
TEST(LastSession, ABackupThatCannotBeMadeChangesNothing) {
  DriverSandbox sandbox(numbered_catalog());
  const DriverRun complete = run_complete(sandbox, complete_session("ZeroDComplexEigenvalue"));
  const fs::path work = sandbox.work_dir();
  fs::create_directories(work / "echo.out~" / "in the way");
  const DriverRun run = sandbox.run("");
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(run.errors.starts_with("vasko: cannot keep echo.out as echo.out~: ")) << run.errors;
  EXPECT_EQ(split_lines(run.errors).size(), 1u);
  EXPECT_EQ(run.console, "");
  EXPECT_EQ(run.echo, complete.echo);
  EXPECT_EQ(run.main_f, complete.main_f);
  EXPECT_FALSE(fs::exists(work / "main.f~"));
}

// What the replay says when it changes hands, in one line each; a batch
// replay of a complete script says none of it.
TEST(ReplayNotices, SayWhenTheScriptEndsOrHandsOver) {
  const Session& s = complete_session("ZeroDComplexEigenvalue");
  DriverSandbox sandbox(numbered_catalog());
  const DriverRun batch = run_replayed(sandbox, s);
  EXPECT_EQ(batch.status, 0) << batch.errors;
  EXPECT_FALSE(contains(batch.console, "vasko.in")) << batch.console;

  // The script ends three answers early: the console, which has ended too,
  // would have to answer.
  const Lines script = split_lines(s.script());
  sandbox.write_work_file("vasko.in", join_lines(Lines(script.begin(), script.end() - 3)));
  const DriverRun cut = sandbox.run(s.replay_console());
  EXPECT_EQ(cut.status, 1);
  EXPECT_EQ(cut.errors, "vasko: end of input on standard input\n");
  EXPECT_TRUE(contains(cut.console, "|---- vasko.in ended after " + std::to_string(script.size() - 3) +
                                        " lines; the answers now come from the console\n"))
      << cut.console;
}

// Every example of examples/, replayed with a slip at an expression answer
// chosen at random (reproducibly): the script hands over to the console
// after the slip, "#<" takes it back, the right answer is typed and "#"
// goes on with the script. The run leaves the example's own main.f and
// echo.out. The pauses that come before the handover are answered on the
// console; their number is found by a run of the same script that stops
// there.
class TakeBackInExamples : public ::testing::TestWithParam<std::string> {};

std::size_t pauses_before_the_console_is_asked(const DriverSandbox& sandbox, const std::string& script) {
  sandbox.write_work_file("vasko.in", script);
  const DriverRun run = sandbox.run("#\n");
  return count_lines(run.console, kPauseLine);
}

TEST_P(TakeBackInExamples, ASlipAtARandomAnswerIsUndone) {
  DriverSandbox sandbox(read_file(kProjectCatalog));
  const Lines script = split_lines(read_file(kExamplesDir / GetParam()));
  sandbox.write_work_file("vasko.in", join_lines(script));
  const DriverRun plain = sandbox.run("#\n");
  ASSERT_EQ(plain.status, 0) << plain.errors;
  // The expression answers: the log's lines of 65 columns that are not blank.
  const Lines echo = split_lines(plain.echo);
  std::vector<std::size_t> expressions;
  for (std::size_t k = 1; k < echo.size(); ++k) {
    if (echo[k].size() == 65 && echo[k].find_first_not_of(' ') != std::string::npos) expressions.push_back(k);
  }
  ASSERT_FALSE(expressions.empty());
  std::mt19937 pick(static_cast<unsigned>(std::hash<std::string>{}(GetParam())));
  const std::size_t k = expressions[std::uniform_int_distribution<std::size_t>(0, expressions.size() - 1)(pick)];
  SCOPED_TRACE("slip at script line " + std::to_string(k + 1) + ": " + script[k]);

  const Lines before(script.begin(), script.begin() + static_cast<std::ptrdiff_t>(k));
  const Lines after(script.begin() + static_cast<std::ptrdiff_t>(k) + 1, script.end());
  // Pauses up to the prompts of the slip's question and of the one after
  // it; the difference is what the question asked again waits at again.
  const std::size_t up_to_slip = pauses_before_the_console_is_asked(sandbox, join_lines(concat({before, {"#"}})));
  const std::size_t up_to_next =
      pauses_before_the_console_is_asked(sandbox, join_lines(concat({before, {"9.5*slip", "#"}})));
  const std::size_t before_slip =
      k == 0 ? 0 : pauses_before_the_console_is_asked(sandbox, join_lines(concat({Lines(before.begin(), before.end() - 1), {"#"}})));
  std::string console = "#\n";
  for (std::size_t p = 0; p < up_to_next; ++p) console += "\n";
  console += "#<\n";
  for (std::size_t p = 0; p < up_to_slip - before_slip; ++p) console += "\n";
  console += script[k] + "\n#\n";
  sandbox.write_work_file("vasko.in", join_lines(concat({before, {"9.5*slip", "#"}, after})));
  const DriverRun run = sandbox.run(console);
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.echo, plain.echo);
  EXPECT_EQ(run.main_f, plain.main_f);
}

std::vector<std::string> example_scripts() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(kExamplesDir)) {
    if (entry.path().extension() == ".in") names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

INSTANTIATE_TEST_SUITE_P(Examples, TakeBackInExamples, ::testing::ValuesIn(example_scripts()),
                         [](const auto& info) {
                           std::string name;
                           for (const char c : info.param) {
                             if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                           }
                           return name;
                         });

}  // namespace
}  // namespace vasko::testing
