// Nothing lost at the edges: a signal while a front end feeds vasko.in
// through a pipe, a file system that fills in the middle of a replay, two
// runs in one folder, a start that fails, a pipe or a device as vasko.in,
// the last statement label, links in place of the outputs, a main.f that
// cannot be written and a catalog that cannot be read.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/complete_sessions.h"
#include "tests/support/expected_text.h"
#include "tests/support/session.h"

namespace vasko::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const Session& complete_session(const std::string& name) {
  for (const CompleteSession& c : complete_sessions()) {
    if (c.name == name) return c.session;
  }
  throw std::runtime_error("no complete session " + name);
}

// Waits until `predicate` holds, for up to ten seconds.
template <typename Predicate>
bool eventually(Predicate predicate) {
  for (int k = 0; k < 1000; ++k) {
    if (predicate()) return true;
    std::this_thread::sleep_for(10ms);
  }
  return predicate();
}

std::size_t lines_in(const fs::path& path) { return split_lines(read_file(path)).size(); }

// --- Signals while a front end feeds the answers --------------------------

struct EndingSignal {
  const char* name;
  int number;
};

class SignalDuringAPipedReplay : public ::testing::TestWithParam<EndingSignal> {};

// A front end writes the first answers into vasko.in, a pipe, and holds it
// open; the driver has taken them and waits for the next. The signal ends
// the run as that signal does, and echo.out holds exactly those answers.
TEST_P(SignalDuringAPipedReplay, LeavesEveryAcceptedAnswerInTheLog) {
  const EndingSignal& sig = GetParam();
  const Session& s = complete_session("ZeroDTimeDependentDoublePrecisionWithParameters");
  const Lines script = split_lines(s.script());
  const std::size_t given = script.size() / 2;
  DriverSandbox sandbox(numbered_catalog());
  const fs::path fifo = sandbox.work_dir() / "vasko.in";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const fs::path log = sandbox.work_dir() / "echo.out";
  int writer = -1;
  const DriverRun run = sandbox.run("#\n", {.while_running = [&](pid_t driver) {
                                              writer = open(fifo.c_str(), O_WRONLY | O_CLOEXEC);
                                              const std::string first =
                                                  join_lines(Lines(script.begin(), script.begin() + static_cast<std::ptrdiff_t>(given)));
                                              ASSERT_EQ(write(writer, first.data(), first.size()),
                                                        static_cast<ssize_t>(first.size()));
                                              ASSERT_TRUE(eventually([&] { return lines_in(log) == given; }));
                                              kill(driver, sig.number);
                                            },
                                            .timeout_seconds = 20});
  if (writer >= 0) close(writer);
  EXPECT_FALSE(run.timed_out);
  EXPECT_EQ(run.status, 128 + sig.number);
  EXPECT_EQ(run.echo, s.echo_of_first(given)) << run.console;
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalDuringAPipedReplay,
                         ::testing::Values(EndingSignal{"Term", SIGTERM}, EndingSignal{"Int", SIGINT},
                                           EndingSignal{"Hangup", SIGHUP}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- A file system that fills during a replay -----------------------------

// echo.out alone on a file system of 64 KiB: the replay fills it. The run
// ends with its line, and the log ends with the last answer that fit whole.
TEST(FullFileSystem, ALogThatFillsUpEndsAtItsLastCompleteLine) {
  Session s;
  s.yes_no("n");
  for (int k = 0; k < 2000; ++k) s.integer("x" + std::to_string(k));
  s.integer("0");
  DriverSandbox sandbox(numbered_catalog());
  sandbox.write_work_file("vasko.in", s.script());
  const DriverRun run = sandbox.run(s.replay_console(), {.echo_log_on_small_file_system = true});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.errors, "vasko: cannot write echo.out: No space left on device\n");
  ASSERT_FALSE(run.echo.empty());
  EXPECT_EQ(run.echo.back(), '\n');
  const Lines echo = split_lines(run.echo);
  const Lines all = split_lines(s.echo());
  ASSERT_LT(echo.size(), all.size());
  EXPECT_EQ(echo, Lines(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(echo.size())));
  EXPECT_GT(run.echo.size(), 60u * 1024u) << "the file system was filled";
}

// main.f on a full file system: the run ends with a line that gives the
// reason, and every answer is in echo.out.
TEST(FullFileSystem, AProgramThatCannotBeWrittenIsReportedWithItsReason) {
  const Session& s = complete_session("ZeroDComplexEigenvalue");
  DriverSandbox sandbox(numbered_catalog());
  const DriverRun run = sandbox.run(s.console(), {.main_f_on_full_file_system = true});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.errors, "vasko: cannot write main.f: No space left on device\n");
  EXPECT_EQ(run.echo, s.echo());
}

// --- Two runs in one folder -------------------------------------------------

// Runs the sandbox's driver once more in its working folder, with its
// standard error into `errors`; returns its exit status.
int run_second_driver(const DriverSandbox& sandbox, const fs::path& errors) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const std::string exe = (sandbox.root() / "bin" / "vasko").string();
  const std::string work = sandbox.work_dir().string();
  const std::string command = "cd '" + work + "' && exec '" + exe + "'";
  char* argv[] = {const_cast<char*>("sh"), const_cast<char*>("-c"), const_cast<char*>(command.c_str()), nullptr};
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, "/bin/sh", &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A second driver started where one is running ends at once, saying so,
// and creates or empties nothing; the first goes on undisturbed.
TEST(OneRunPerFolder, ASecondDriverEndsAtOnceAndChangesNothing) {
  const Session& s = complete_session("ZeroDComplexEigenvalue");
  DriverSandbox sandbox(numbered_catalog());
  const fs::path errors = sandbox.root() / "second.err";
  int second = 0;
  std::string log_while_second_ran;
  const DriverRun first =
      sandbox.run(s.console(3), {.while_running =
                                     [&](pid_t) {
                                       const fs::path log = sandbox.work_dir() / "echo.out";
                                       ASSERT_TRUE(eventually([&] { return lines_in(log) == 3; }));
                                       second = run_second_driver(sandbox, errors);
                                       log_while_second_ran = read_file(log);
                                     },
                                 .later_input = s.after(3).console()});
  EXPECT_EQ(second, 1);
  EXPECT_EQ(read_file(errors), "vasko: another run of vasko is working in this folder; start again when it has ended\n");
  EXPECT_EQ(log_while_second_ran, s.echo_of_first(3));
  EXPECT_EQ(first.status, 0) << first.errors;
  EXPECT_EQ(first.echo, s.echo());
  EXPECT_FALSE(fs::exists(sandbox.work_dir() / "echo.out~"));
}

// --- A start that fails --------------------------------------------------------

// main.f cannot be created: the previous session's files stay as they were,
// and no backup is made.
TEST(FailedStart, KeepsThePreviousSession) {
  const Session& s = complete_session("ZeroDComplexEigenvalue");
  DriverSandbox sandbox(numbered_catalog());
  const DriverRun previous = run_complete(sandbox, s);
  const fs::path work = sandbox.work_dir();
  fs::remove(work / "main.f");
  fs::create_directory(work / "main.f");
  const DriverRun run = sandbox.run(s.console());
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.errors, "vasko: cannot create main.f: Is a directory\n");
  EXPECT_EQ(run.console, "");
  EXPECT_EQ(read_file(work / "echo.out"), previous.echo);
  EXPECT_FALSE(fs::exists(work / "echo.out~"));
  EXPECT_FALSE(fs::exists(work / "main.f~"));
}

// Links in place of either output are never written through: one line
// naming the file, the link and what it leads to unchanged.
TEST(FailedStart, ALinkInPlaceOfAnOutputChangesNothing) {
  for (const char* output : {"main.f", "echo.out"}) {
    SCOPED_TRACE(output);
    DriverSandbox sandbox(numbered_catalog());
    const fs::path other = sandbox.root() / "other-file";
    std::ofstream(other, std::ios::binary) << "someone else's text\n";
    fs::create_symlink(other, sandbox.work_dir() / output);
    const DriverRun run = sandbox.run(complete_session("ZeroDComplexEigenvalue").console());
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.errors,
              "vasko: cannot create " + std::string(output) + ": it is a symbolic link, which is never written through\n");
    EXPECT_EQ(read_file(other), "someone else's text\n");
    EXPECT_TRUE(fs::is_symlink(sandbox.work_dir() / output));
  }
}

// A catalog that cannot be read gives the system's reason (the driver's own
// memory read from its start cannot be read).
TEST(FailedStart, AnUnreadableCatalogGivesItsReason) {
  DriverSandbox sandbox;
  fs::create_directories(sandbox.catalog_path().parent_path());
  fs::create_symlink("/proc/self/mem", sandbox.catalog_path());
  const DriverRun run = sandbox.run("");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.errors, "vasko: " + sandbox.catalog_path().string() + ": cannot be read: Input/output error\n");
  EXPECT_FALSE(fs::exists(sandbox.work_dir() / "echo.out"));
}

// --- A pipe as vasko.in ---------------------------------------------------------

// A pipe nobody writes yet: the console says that the driver waits for its
// writer; the writer's answers then replay as from a file.
TEST(PipeAsScript, WaitsForItsWriterAndSaysSo) {
  const Session& s = complete_session("ZeroDComplexEigenvalue");
  DriverSandbox sandbox(numbered_catalog());
  const fs::path fifo = sandbox.work_dir() / "vasko.in";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string notice = "|---- vasko.in is a pipe: waiting for the program that writes to it";
  bool said_before_writing = false;
  const DriverRun run = sandbox.run(s.replay_console(), {.while_running = [&](pid_t) {
                                                           said_before_writing = eventually([&] {
                                                             return contains(read_file(sandbox.root() / "console.out"), notice);
                                                           });
                                                           const int writer = open(fifo.c_str(), O_WRONLY | O_CLOEXEC);
                                                           const std::string script = s.script();
                                                           EXPECT_EQ(write(writer, script.data(), script.size()),
                                                                     static_cast<ssize_t>(script.size()));
                                                           close(writer);
                                                         },
                                                         .timeout_seconds = 20});
  EXPECT_TRUE(said_before_writing);
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.echo, s.echo());
  EXPECT_EQ(count_lines(run.console, notice), 1u);
}

// --- The last statement label -----------------------------------------------------

// A one-dimensional problem whose output menu asks for tables until the
// labels run out: each table takes one label, the problem loop the first
// (78755), so 21244 tables fit. The next one is refused with one line and
// the menu is asked again; the program stays valid FORTRAN.
TEST(LastLabel, AnOptionThatNeedsALabelBeyond99999IsRefused) {
  Session s;
  s.yes_no("n").integer("1").integer("2").yes_no("n").expression("1.0").parameter_name("").yes_no("n");
  s.integer("3").expression("0.0").expression("").expression("1.0");  // NXGRID and the grid
  s.integer("1").yes_no("y").integer("1").unknown_name("u1").integer("0").integer("0").yes_no("n");
  s.expression("u1xx - u1").integer("0").expressions({"u1", "u1", "", ""}).integer("10").expressions({"", ""});
  const int tables = 99999 - 78755;
  for (int k = 0; k < tables; ++k) s.integer("1").integer("1").title("T");
  s.integer("1");  // one table more: refused
  s.integer("0").yes_no("n").yes_no("n");
  DriverSandbox sandbox(numbered_catalog());
  sandbox.write_work_file("vasko.in", s.script());
  const DriverRun run = sandbox.run(s.replay_console());
  ASSERT_EQ(run.status, 0) << run.errors;
  const std::string refusal = "|---- The program has no statement labels left for this output; choose another";
  EXPECT_EQ(count_lines(run.console, refusal), 1u);
  EXPECT_EQ(run.echo, s.echo());
  EXPECT_TRUE(contains(run.main_f, "\n99999 continue"));
  EXPECT_FALSE(contains(run.main_f, "\n*****")) << "a label that did not fit";
  EXPECT_FALSE(contains(run.main_f, "do *****"));
  EXPECT_EQ(count_lines(merged_part(run.main_f), merged_line("      call  tdprx(tout8z,nsave,iset1,iset2,isinc)")),
            static_cast<std::size_t>(tables));
  // Every loop is closed by its own label, and no label is taken twice
  // (compiling 21,244 loops would take gfortran a minute).
  std::vector<int> opened;
  std::vector<int> closed;
  for (const std::string& line : split_lines(run.main_f)) {
    if (line.starts_with("      do ")) opened.push_back(std::stoi(line.substr(9, 5)));
    if (line.size() > 14 && line.substr(5, 9) == " continue" && std::isdigit(static_cast<unsigned char>(line[0]))) {
      closed.push_back(std::stoi(line.substr(0, 5)));
    }
  }
  std::sort(opened.begin(), opened.end());
  std::sort(closed.begin(), closed.end());
  EXPECT_EQ(opened, closed);
  EXPECT_EQ(std::adjacent_find(opened.begin(), opened.end()), opened.end());
  ASSERT_FALSE(opened.empty());
  EXPECT_EQ(opened.front(), 78755);
  EXPECT_EQ(opened.back(), 99999);
}

}  // namespace
}  // namespace vasko::testing
