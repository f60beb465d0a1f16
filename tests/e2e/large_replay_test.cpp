// A one-dimensional problem with a few thousand grid points, answered from
// the console and replayed from "vasko.in" after a single "#": a main-program
// scratch far larger than the blocks in which it is merged into main.f.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "app/driver.h"
#include "tests/support/driver_sandbox.h"

namespace vasko::testing {
namespace {

constexpr int kGridPoints = 3000;

std::string grid_value(int k) { return std::to_string(k - 1) + ".0/" + std::to_string(kGridPoints - 1); }

// Steady, linear, one unknown; every interior grid point answered.
std::vector<std::string> session() {
  std::vector<std::string> lines = {"n", "1", "2", "n", "1.0", "", "n", std::to_string(kGridPoints), "0.0"};
  for (int k = 2; k < kGridPoints; ++k) lines.push_back(grid_value(k));
  for (const char* line : {"1.0", "1", "y", "1", "u1", "0", "0", "n", "u1xx - u1", "0", "u1", "u1", "", "", "100", "",
                           "", "1", "1", "GRID", "0", "n", "n"}) {
    lines.push_back(line);
  }
  return lines;
}

TEST(LargeReplay, ThousandsOfGridPointsReplayLikeTypedAnswersAndMergeWhole) {
  DriverSandbox sandbox(numbered_catalog());
  const std::string answers = join_lines(session());
  const DriverRun typed = sandbox.run_in_process(answers);
  ASSERT_EQ(typed.status, 0) << typed.errors;

  sandbox.write_work_file("vasko.in", answers);
  const DriverRun replayed = sandbox.run_in_process("#\n");
  ASSERT_EQ(replayed.status, 0) << replayed.errors;
  EXPECT_EQ(replayed.echo, typed.echo);
  EXPECT_EQ(replayed.main_f, typed.main_f);
  ASSERT_GT(replayed.main_f.size(), 4u * 65536u);

  // Every grid point once, the interior ones in order as definitions of two
  // 79-column lines, and the program complete to its last line.
  const std::vector<std::string> lines = split_lines(replayed.main_f);
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& line) { return line.rfind("      XGRID(", 0) == 0; }),
            kGridPoints);
  EXPECT_EQ(lines.back(), pad("      end", 79));
  std::size_t at = 0;
  for (int k = 2; k < kGridPoints; ++k) {
    const std::string head = pad("      " + pad("XGRID(" + std::to_string(k) + ") =", 21), 79);
    while (at < lines.size() && lines[at] != head) ++at;
    ASSERT_LT(at + 1, lines.size()) << "XGRID(" << k << ") missing or out of order";
    EXPECT_EQ(lines[at + 1], pad("     & " + pad(grid_value(k), 65), 79));
  }
}

// Console output that counts how often it is flushed.
class CountingBuffer : public std::stringbuf {
 public:
  int syncs = 0;

 protected:
  int sync() override {
    ++syncs;
    return std::stringbuf::sync();
  }
};

// The console is flushed before console reads only, not per replayed line:
// a replay that reads one "#" from the console flushes a few times at most,
// whatever its length.
TEST(LargeReplay, TheConsoleIsFlushedOnlyBeforeConsoleReads) {
  DriverSandbox sandbox(numbered_catalog());
  sandbox.write_work_file("vasko.in", join_lines(session()));
  std::istringstream console_in("#\n");
  CountingBuffer buffer;
  std::ostream console_out(&buffer);
  std::ostringstream errors;
  DriverEnvironment env;
  env.console_in = &console_in;
  env.console_out = &console_out;
  env.work_dir = sandbox.work_dir();
  env.catalog_paths = {sandbox.catalog_path()};
  ASSERT_EQ(run_driver(env, errors), 0) << errors.str();
  const std::string console = buffer.str();
  EXPECT_GT(std::count(console.begin(), console.end(), '\n'), 2 * kGridPoints);
  EXPECT_LE(buffer.syncs, 3);
}

}  // namespace
}  // namespace vasko::testing
