// The driver at the edges of its environment: standard descriptors that are
// closed, a console piped into a reader that goes away, an echo log that
// cannot be written, a catalog that is no regular file and lines that never
// end. Each ends the run cleanly or keeps memory bounded; none hangs, and no
// accepted answer is lost from "echo.out".
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/complete_sessions.h"
#include "tests/support/expected_text.h"
#include "tests/support/session.h"

namespace vasko::testing {
namespace {

namespace fs = std::filesystem;

const Session& zero_d_session() { return complete_sessions().front().session; }

Session opening() {
  Session s;
  s.yes_no("n").integer("0");
  return s;
}

// --- Standard descriptors -------------------------------------------------

struct ClosedDescriptor {
  const char* name;
  RunConditions conditions;
  std::string report;
};

class ClosedDescriptorTest : public ::testing::TestWithParam<ClosedDescriptor> {};

// Without a console to read or write there is no dialogue: the run ends
// before any file is created, so no output can take the free descriptor and
// an earlier "echo.out" stays as it was.
TEST_P(ClosedDescriptorTest, EndsBeforeAnyFileIsCreated) {
  DriverSandbox sandbox(numbered_catalog());
  sandbox.write_work_file("echo.out", "n  \n");
  const DriverRun run = sandbox.run(zero_d_session().console(), GetParam().conditions);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.errors, GetParam().report);
  EXPECT_EQ(run.console, "");
  EXPECT_EQ(run.echo, "n  \n");
  EXPECT_FALSE(fs::exists(sandbox.work_dir() / "main.f"));
}

INSTANTIATE_TEST_SUITE_P(
    Descriptors, ClosedDescriptorTest,
    ::testing::Values(
        ClosedDescriptor{"StandardOutput", {.close_stdout = true}, "vasko: standard output is closed\n"},
        ClosedDescriptor{"StandardInput", {.close_stdin = true}, "vasko: standard input is closed\n"}),
    CaseName());

// Where descriptors 0..63 of a running process lead, taken once `path` is
// among them (or after ten seconds).
std::vector<std::string> descriptor_targets_once_open(pid_t pid, const std::string& path) {
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  std::vector<std::string> targets;
  do {
    targets.clear();
    for (int fd = 0; fd < 64; ++fd) {
      std::error_code error;
      targets.push_back(
          fs::read_symlink("/proc/" + std::to_string(pid) + "/fd/" + std::to_string(fd), error));
    }
    if (std::find(targets.begin(), targets.end(), path) != targets.end()) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  } while (std::chrono::steady_clock::now() < give_up);
  return targets;
}

// A closed standard error is reopened on /dev/null: "echo.out", open while
// the driver waits for its second answer, gets a descriptor of its own, and
// the dialogue runs to its end as usual.
TEST(StandardDescriptors, ClosedStandardErrorIsReopenedOnDevNull) {
  DriverSandbox sandbox(numbered_catalog());
  const Session& s = zero_d_session();
  const DriverRun plain = run_typed(sandbox, s);
  ASSERT_EQ(plain.status, 0) << plain.errors;

  const std::string echo_path = fs::canonical(sandbox.work_dir()).string() + "/echo.out";
  std::vector<std::string> targets;
  const DriverRun run = sandbox.run(
      s.console(1),
      {.close_stderr = true,
       .while_running = [&](pid_t pid) { targets = descriptor_targets_once_open(pid, echo_path); },
       .later_input = s.after(1).console(),
       .timeout_seconds = 20});
  ASSERT_GE(targets.size(), 3u);
  EXPECT_EQ(targets[2], "/dev/null");
  const auto echo_fd = std::find(targets.begin(), targets.end(), echo_path) - targets.begin();
  EXPECT_GE(echo_fd, 3) << "echo.out took a standard descriptor";
  EXPECT_LT(echo_fd, static_cast<long>(targets.size())) << "echo.out never opened";
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.echo, plain.echo);
  EXPECT_EQ(run.main_f, plain.main_f);
  EXPECT_EQ(run.console, plain.console);
}

// --- Console into a closed pipe -------------------------------------------

// The reader of the console leaves while the driver waits for the dimension
// answer; the user then answers "x" (refused) and goes on. The refusal
// cannot reach the screen: the run ends at that console write, with the
// three answers given so far in "echo.out" (yes/no 3 columns, integer 72).
TEST(ClosedPipe, ConsoleIntoAReaderThatLeftEndsTheRunWithEveryAnswerLogged) {
  DriverSandbox sandbox(numbered_catalog());
  const Session& s = zero_d_session();
  Session first_three;
  first_three.yes_no("maybe").yes_no("n").integer("x");
  ASSERT_EQ(s.console(3), first_three.console());
  const std::string dimension_prompt = "|---- Enter an integer value in the range 0 to 3";
  const DriverRun run = sandbox.run(
      s.console(2),
      {.reader_leaves_after = dimension_prompt, .later_input = s.after(2).console(), .timeout_seconds = 20});
  EXPECT_EQ(run.status, 1);
  ASSERT_EQ(split_lines(run.errors).size(), 1u) << run.errors;
  EXPECT_EQ(run.errors.rfind("vasko: cannot write standard output", 0), 0u) << run.errors;
  EXPECT_TRUE(contains(run.console, shown(4) + "\n" + dimension_prompt)) << run.console;
  EXPECT_EQ(run.echo, first_three.echo());
}

// --- An echo log that cannot be written -----------------------------------

// "echo.out" lies on a full file system: the first answer cannot be
// flushed before the second console read, and the run ends right there,
// having shown exactly what a run whose input ends after that answer shows.
TEST(UnwritableEchoLog, TheFirstFailedFlushEndsTheRun) {
  DriverSandbox sandbox(numbered_catalog());
  const Session& s = zero_d_session();
  const DriverRun cut = sandbox.run(s.console(1));
  ASSERT_EQ(cut.errors, "vasko: end of input on standard input\n");

  const DriverRun run = sandbox.run(s.console(), {.echo_log_on_full_file_system = true});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.errors, "vasko: cannot write echo.out: No space left on device\n");
  EXPECT_EQ(run.console, cut.console);
}

// An "echo.out" that is a link to a device (or anywhere else) is never
// written through: the run ends before anything is shown, and the link and
// what it leads to stay as they were.
TEST(UnwritableEchoLog, ALinkInItsPlaceIsRefused) {
  DriverSandbox sandbox(numbered_catalog());
  fs::create_symlink("/dev/full", sandbox.work_dir() / "echo.out");
  const DriverRun run = sandbox.run(zero_d_session().console());
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.errors, "vasko: cannot create echo.out: it is a symbolic link, which is never written through\n");
  EXPECT_EQ(run.console, "");
  EXPECT_TRUE(fs::is_symlink(sandbox.work_dir() / "echo.out"));
  EXPECT_FALSE(fs::exists(sandbox.work_dir() / "main.f"));
}

// A replay has no console read for thousands of answers: the log's first
// buffer that cannot be written ends it, not the end of the dialogue.
// 20000 refused dimension answers would fill 1.4 MB of log; the log's
// buffer holds 64 KiB, fewer than 900 of them.
TEST(UnwritableEchoLog, ALongReplayStopsAtTheFirstFailedWrite) {
  DriverSandbox sandbox(numbered_catalog());
  Session replay;
  replay.yes_no("n");
  for (int k = 0; k < 20000; ++k) replay.integer("x");
  replay.then(zero_d_session().after(3));
  sandbox.write_work_file("vasko.in", replay.script());
  const DriverRun run = sandbox.run(replay.replay_console(), {.echo_log_on_full_file_system = true});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.errors, "vasko: cannot write echo.out: No space left on device\n");
  const std::string refusal = refused_integer("in the range 0 to 3");
  std::size_t refusals = 0;
  for (std::size_t at = run.console.find(refusal); at != std::string::npos;
       at = run.console.find(refusal, at + 1)) {
    ++refusals;
  }
  EXPECT_GT(refusals, 0u);
  EXPECT_LT(refusals, 1000u);
}

// A batch replay short enough for the log's buffer never reads the console,
// so nothing is written to the log before the dialogue has ended: its
// last flush is the one that meets the full file system, and the run that
// has shown the whole dialogue still ends with the report and status 1.
TEST(UnwritableEchoLog, AShortBatchReplayFailsAtItsLastFlush) {
  DriverSandbox sandbox(numbered_catalog());
  const Session& s = zero_d_session();
  ASSERT_EQ(s.replay_console(), "#\n") << "the session must never pause";
  const DriverRun plain = run_replayed(sandbox, s);
  ASSERT_EQ(plain.status, 0) << plain.errors;

  const DriverRun run = sandbox.run(s.replay_console(), {.echo_log_on_full_file_system = true});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.errors, "vasko: cannot write echo.out: No space left on device\n");
  EXPECT_EQ(run.console, plain.console);
}

// --- A catalog that is not a regular file ---------------------------------

struct OddCatalog {
  const char* name;
  void (*make)(const fs::path& catalog);
};

class OddCatalogTest : public ::testing::TestWithParam<OddCatalog> {};

// A FIFO must not hold the start in open(), nor /dev/zero feed the loader
// forever: either is refused at once, naming the path, before any output
// is created.
TEST_P(OddCatalogTest, IsRefusedAtOnceNamingThePath) {
  DriverSandbox sandbox;
  fs::create_directories(sandbox.catalog_path().parent_path());
  GetParam().make(sandbox.catalog_path());
  const DriverRun run =
      sandbox.run(opening().console(), {.timeout_seconds = 10, .memory_limit_kib = memory_limit_kib()});
  EXPECT_FALSE(run.timed_out);
  EXPECT_LT(run.peak_memory_kib, memory_bound_kib());
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.errors, "vasko: " + sandbox.catalog_path().string() + ": not a regular file\n");
  EXPECT_EQ(run.console, "");
  EXPECT_FALSE(fs::exists(sandbox.work_dir() / "echo.out"));
  EXPECT_FALSE(fs::exists(sandbox.work_dir() / "main.f"));
}

INSTANTIATE_TEST_SUITE_P(
    Catalogs, OddCatalogTest,
    ::testing::Values(OddCatalog{"Fifo", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); }},
                      OddCatalog{"DevZero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }}),
    CaseName());

// --- Lines that never end -------------------------------------------------

// Console or script from /dev/zero: one line without end. The driver reads
// it for the whole time it is given, in bounded memory.
TEST(EndlessLines, ConsoleFromDevZeroStaysInBoundedMemory) {
  DriverSandbox sandbox(numbered_catalog());
  const DriverRun run = sandbox.run(
      "", {.console_file = "/dev/zero", .timeout_seconds = 2, .memory_limit_kib = memory_limit_kib()});
  EXPECT_TRUE(run.timed_out);
  EXPECT_LT(run.peak_memory_kib, memory_bound_kib());
  EXPECT_TRUE(contains(run.console, shown(1) + "\n" + kYesNo + "\n")) << run.console;
  EXPECT_EQ(run.echo, "");
}

// A script that is a device would never end: it is not read at all.
TEST(EndlessLines, ScriptFromDevZeroIsNotRead) {
  DriverSandbox sandbox(numbered_catalog());
  fs::create_symlink("/dev/zero", sandbox.work_dir() / "vasko.in");
  const DriverRun run =
      sandbox.run(Session().replay_console(), {.timeout_seconds = 2, .memory_limit_kib = memory_limit_kib()});
  EXPECT_FALSE(run.timed_out);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.errors, "vasko: vasko.in is neither a regular file nor a pipe\n");
  EXPECT_LT(run.peak_memory_kib, memory_bound_kib());
  EXPECT_EQ(run.echo, "");
}

// A script whose first line is "n" and 200 MB of NUL bytes (a sparse file,
// so the test writes almost nothing): the yes/no prompt gets "n" and two NULs,
// the next line answers the dimension question, and the console then ends.
TEST(EndlessLines, AScriptLineOf200MegabytesIsCutToItsWidth) {
  DriverSandbox sandbox(numbered_catalog());
  {
    std::ofstream script(sandbox.work_dir() / "vasko.in", std::ios::binary);
    script << "n";
    script.seekp(200 << 20, std::ios::cur);
    script << "\n0\n";
  }
  ASSERT_GT(fs::file_size(sandbox.work_dir() / "vasko.in"), 200u << 20);
  const DriverRun run =
      sandbox.run(Session().replay_console(), {.timeout_seconds = 60, .memory_limit_kib = memory_limit_kib()});
  EXPECT_FALSE(run.timed_out);
  EXPECT_LT(run.peak_memory_kib, memory_bound_kib());
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.errors, "vasko: end of input on standard input\n");
  Session read;
  read.yes_no(std::string("n\0\0", 3)).integer("0");
  EXPECT_EQ(run.echo, read.echo());
}

// --- The compiler check of the test support -------------------------------

// The path goes to gfortran as one argument: quotes and shell syntax in it
// are just characters, and nothing in it is run.
TEST(FortranCheck, AnyPathReachesTheCompilerAsOneArgument) {
  DriverSandbox sandbox;
  const fs::path dir = sandbox.root() / "it's; touch injected; '$(touch injected)";
  fs::create_directories(dir);
  std::ofstream(dir / "good.f") << "      program good\n      x = 1.0\n      end\n";
  std::ofstream(dir / "bad.f") << "      program bad\n      x = (1.0\n      end\n";
  std::string diagnostics;
  EXPECT_TRUE(fortran_syntax_ok(dir / "good.f", diagnostics)) << diagnostics;
  EXPECT_FALSE(fortran_syntax_ok(dir / "bad.f", diagnostics));
  EXPECT_TRUE(contains(diagnostics, "bad.f")) << diagnostics;
  EXPECT_FALSE(fs::exists(sandbox.root() / "injected"));
  EXPECT_FALSE(fs::exists(fs::current_path() / "injected"));
}

// --- Taking back an answer of a long replay --------------------------------

// A one-dimensional problem on 100,000 grid points replayed from vasko.in,
// which ends right after the grid: "#<" then takes back the last grid point
// and runs the dialogue again on the 100,000 answers of the log. Memory
// stays within the same bound, and the answers typed after it complete the
// session as if nothing had been taken back.
TEST(TakeBackOfALongReplay, StaysInBoundedMemory) {
  constexpr int kPoints = 100000;
  Session s;
  s.yes_no("n").integer("1").integer("2").yes_no("n").expression("1.0").parameter_name("").yes_no("n");
  s.integer(std::to_string(kPoints)).expression("0.0");
  for (int k = 2; k < kPoints; ++k) s.expression(std::to_string(k) + ".0/" + std::to_string(kPoints));
  s.expression("1.0");
  const std::size_t grid_end = s.console_line_count();
  s.integer("1").yes_no("y").integer("1").unknown_name("u1").integer("0").integer("0").yes_no("n");
  s.expression("u1xx - u1").integer("0").expressions({"u1", "u1", "", ""}).integer("10").expressions({"", ""});
  s.integer("1").integer("1").title("T").integer("0").yes_no("n").yes_no("n");
  DriverSandbox sandbox(numbered_catalog());
  sandbox.write_work_file("vasko.in", s.first(grid_end).script());
  const DriverRun run = sandbox.run("#\n#<\n" + s.after(grid_end - 1).console(),
                                    {.timeout_seconds = 120, .memory_limit_kib = memory_limit_kib()});
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.echo, s.echo());
  EXPECT_LT(run.peak_memory_kib, memory_bound_kib());
  EXPECT_TRUE(contains(run.console, "|---- vasko.in ended after " + std::to_string(grid_end) + " lines"));
}

}  // namespace
}  // namespace vasko::testing
