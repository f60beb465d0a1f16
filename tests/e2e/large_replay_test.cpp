// A one-dimensional problem with a few thousand grid points, answered from
// the console and replayed from "vasko.in" after a single "#": a main-program
// scratch far larger than the blocks in which it is merged into main.f.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "app/driver.h"
#include "tests/support/expected_text.h"
#include "tests/support/session.h"

namespace vasko::testing {
namespace {

constexpr int kGridPoints = 3000;

std::string grid_value(int k) { return std::to_string(k - 1) + ".0/" + std::to_string(kGridPoints - 1); }

// Steady, linear, one unknown; every interior grid point answered.
Session session() {
  Session s;
  s.yes_no("n").integer("1").integer("2").yes_no("n").expression("1.0").parameter_name("").yes_no("n");
  s.integer(std::to_string(kGridPoints)).expression("0.0");
  for (int k = 2; k < kGridPoints; ++k) s.expression(grid_value(k));
  s.expression("1.0");
  s.integer("1").yes_no("y").integer("1").unknown_name("u1").integer("0").integer("0");
  s.yes_no("n").expression("u1xx - u1").integer("0").expression("u1").expression("u1");
  s.expression("").expression("").integer("100").expression("").expression("");
  s.integer("1").integer("1").title("GRID").integer("0").yes_no("n").yes_no("n");
  return s;
}

TEST(LargeReplay, ThousandsOfGridPointsReplayLikeTypedAnswersAndMergeWhole) {
  DriverSandbox sandbox(numbered_catalog());
  const Session s = session();
  const DriverRun typed = sandbox.run_in_process(s.console());
  ASSERT_EQ(typed.status, 0) << typed.errors;
  EXPECT_EQ(typed.echo, s.echo());

  sandbox.write_work_file("vasko.in", s.script());
  const DriverRun replayed = sandbox.run_in_process(s.replay_console());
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
  EXPECT_EQ(lines.back(), merged_line("      end"));
  std::size_t at = 0;
  for (int k = 2; k < kGridPoints; ++k) {
    const Lines definition = merged(element("XGRID(" + std::to_string(k) + ") =", grid_value(k)));
    while (at < lines.size() && lines[at] != definition[0]) ++at;
    ASSERT_LT(at + 1, lines.size()) << "XGRID(" << k << ") missing or out of order";
    EXPECT_EQ(lines[at + 1], definition[1]);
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
  const Session s = session();
  sandbox.write_work_file("vasko.in", s.script());
  std::istringstream console_in(s.replay_console());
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
