// Replays so long that the main program's scratch leaves memory for an
// unnamed file beside main.f: a million answers stay within the memory
// bound and still give the whole program, and a file system without room
// for the scratch ends the run with its error line and every accepted
// answer in echo.out.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "tests/support/expected_text.h"
#include "tests/support/session.h"

namespace vasko::testing {
namespace {

// Steady, linear, one unknown on NXGRID = `points`; every interior grid point
// answered, each a definition of two lines in the main program. Kept in
// three parts, so that the grid points are never all held in memory before
// the run: the peak memory of a run counts what the test process holds when
// it starts the driver.
struct GridSession {
  explicit GridSession(int points) : points(points) {
    before.yes_no("n").integer("1").integer("2").yes_no("n").expression("1.0").parameter_name("").yes_no("n");
    before.integer(std::to_string(points)).expression("0.0");
    after.expression("1.0");
    after.integer("1").yes_no("y").integer("1").unknown_name("u1").integer("0").integer("0");
    after.yes_no("n").expression("u1xx - u1").integer("0").expression("u1").expression("u1");
    after.expression("").expression("").integer("100").expression("").expression("");
    after.integer("1").integer("1").title("GRID").integer("0").yes_no("n").yes_no("n");
  }

  // Interior grid point k = 2 .. points-1.
  std::string value(int k) const { return std::to_string(k - 1) + ".0/" + std::to_string(points - 1); }
  // Its definition as it stands in main.f: merged(element("XGRID(k) =",
  // value(k))), built in place (a million of them).
  void definition(int k, std::string& label_line, std::string& value_line) const {
    label_line.assign("      XGRID(").append(std::to_string(k)).append(") =").resize(79, ' ');
    value_line.assign("     & ").append(value(k)).resize(79, ' ');
  }

  // The answers before and after the grid points, as replay console and
  // as log.
  Session both() const { return Session(before).then(after); }

  void write_script(const std::filesystem::path& path) const {
    std::ofstream script(path, std::ios::binary);
    script << before.script();
    for (int k = 2; k < points; ++k) script << value(k) << '\n';
    script << after.script();
  }

  // Whether `log` holds what the session logs: all of it, or (with
  // kFirstAnswers) its first answers, in complete lines.
  enum class Logged { kEverything, kFirstAnswers };
  bool is_log(std::string_view log, Logged logged) const {
    const auto take = [&log, logged](std::string_view expected) {
      if (logged == Logged::kFirstAnswers && log.size() < expected.size()) {
        const bool in_complete_lines = expected.starts_with(log) && (log.empty() || log.back() == '\n');
        log = {};
        return in_complete_lines;
      }
      if (!log.starts_with(expected)) return false;
      log.remove_prefix(expected.size());
      return true;
    };
    if (!take(before.echo())) return false;
    std::string line;
    for (int k = 2; k < points && !log.empty(); ++k) {
      line.assign(value(k)).resize(65, ' ');
      line.push_back('\n');
      if (!take(line)) return false;
    }
    return take(after.echo()) && log.empty();
  }

  int points;
  Session before;
  Session after;
};

std::size_t line_count(std::string_view text) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// The last line of a text that ends with a newline.
std::string_view last_line(std::string_view text) {
  text.remove_suffix(1);
  return text.substr(text.rfind('\n') + 1);
}

// A million answers: the scratch keeps its bounded part in memory and the
// rest on disk, the log goes out as it fills, and nothing grows with the
// session.
TEST(ScratchOnDisk, AMillionAnswersStayWithinTheMemoryBoundAndGiveTheWholeProgram) {
  constexpr int kPoints = 1000000;
  // Taken first, while the test process is small (see GridSession).
  const long bound = memory_bound_kib();
  const long limit = memory_limit_kib();
  DriverSandbox sandbox(numbered_catalog());
  const GridSession s(kPoints);
  s.write_script(sandbox.work_dir() / "vasko.in");
  const DriverRun run = sandbox.run(s.both().replay_console(), {.timeout_seconds = 900, .memory_limit_kib = limit});
  ASSERT_FALSE(run.timed_out);
  ASSERT_FALSE(run.over_memory) << run.peak_memory_kib << " KiB";
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_LT(run.peak_memory_kib, bound);

  EXPECT_GE(line_count(run.echo), 1000000u);
  EXPECT_TRUE(s.is_log(run.echo, GridSession::Logged::kEverything)) << "echo.out is not the session's log";

  // Every interior grid point once, in order, as a definition of two
  // 79-column lines, across the part kept in memory and the part on disk;
  // and the program complete to its last line.
  std::string label_line, value_line;
  s.definition(2, label_line, value_line);
  ASSERT_EQ((Lines{label_line, value_line}), merged(element("XGRID(2) =", s.value(2))));
  int k = 2;
  std::size_t grid_lines = 0;
  std::string_view rest = run.main_f;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    ASSERT_NE(end, std::string_view::npos) << "main.f ends in the middle of a line";
    const std::string_view line = rest.substr(0, end);
    rest.remove_prefix(end + 1);
    if (line.starts_with("      XGRID(")) ++grid_lines;
    if (k < kPoints && line == label_line) {
      ASSERT_EQ(rest.substr(0, rest.find('\n')), value_line) << "XGRID(" << k << ")";
      s.definition(++k, label_line, value_line);
    }
  }
  EXPECT_EQ(k, kPoints) << "XGRID(" << k << ") missing or out of order";
  EXPECT_EQ(grid_lines, static_cast<std::size_t>(kPoints));
  EXPECT_EQ(last_line(run.main_f), merged_line("      end"));
}

// The folder's file system has no room for the scratch's unnamed file: the
// run ends with the scratch's own error line when the scratch first needs
// disk space. Everything the replay read and showed is in echo.out, up to
// the last answer shown; main.f holds only what was written to it directly.
TEST(ScratchOnDisk, AFullFileSystemEndsTheRunWithEveryAcceptedAnswerLogged) {
  constexpr int kPoints = 200000;  // a main program of some 32 MB
  DriverSandbox sandbox(numbered_catalog());
  const GridSession s(kPoints);
  s.write_script(sandbox.work_dir() / "vasko.in");
  const DriverRun run =
      sandbox.run(s.both().replay_console(), {.folder_on_full_file_system = true, .timeout_seconds = 300});
  ASSERT_FALSE(run.timed_out);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.errors, "vasko: cannot write the main-program scratch file: No space left on device\n");

  ASSERT_FALSE(run.echo.empty());
  ASSERT_EQ(run.echo.back(), '\n');
  EXPECT_LT(line_count(run.echo), static_cast<std::size_t>(kPoints)) << "the run went on to the end";
  EXPECT_TRUE(s.is_log(run.echo, GridSession::Logged::kFirstAnswers)) << "echo.out is not the session's first answers";
  ASSERT_FALSE(run.console.empty());
  EXPECT_EQ(last_line(run.console), last_line(run.echo)) << "the last answer shown is not the last one logged";
  EXPECT_EQ(run.main_f.find("XGRID("), std::string::npos) << "main.f holds lines of the main program";
}

}  // namespace
}  // namespace vasko::testing
