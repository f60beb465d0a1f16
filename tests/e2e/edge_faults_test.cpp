// The driver at the edges of its environment.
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

#include "tests/e2e/complete_sessions.h"
#include "tests/support/driver_sandbox.h"

namespace vasko::testing {
namespace {

namespace fs = std::filesystem;

// Whatever the input, the driver stays below this.
constexpr long kMemoryBoundKib = 32 * 1024;
// Runs that would grow without bound are stopped here.
constexpr long kMemoryLimitKib = 64 * 1024;

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// --- A catalog that is not a regular file ---------------------------------

struct OddCatalog {
  const char* name;
  void (*make)(const fs::path& catalog);
};

void PrintTo(const OddCatalog& c, std::ostream* os) { *os << c.name; }

class OddCatalogTest : public ::testing::TestWithParam<OddCatalog> {};

// A FIFO must not hold the start in open(), nor /dev/zero feed the loader
// forever: either is refused at once, naming the path, with the outputs
// created and empty.
TEST_P(OddCatalogTest, IsRefusedAtOnceNamingThePath) {
  DriverSandbox sandbox;
  fs::create_directories(sandbox.catalog_path().parent_path());
  GetParam().make(sandbox.catalog_path());
  const DriverRun run = sandbox.run("n\n0\n", {.timeout_seconds = 10, .memory_limit_kib = kMemoryLimitKib});
  EXPECT_FALSE(run.timed_out);
  EXPECT_LT(run.peak_memory_kib, kMemoryBoundKib);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.errors, "vasko: " + sandbox.catalog_path().string() + ": not a regular file\n");
  EXPECT_EQ(run.console, "");
  EXPECT_TRUE(fs::is_regular_file(sandbox.work_dir() / "echo.out"));
  EXPECT_TRUE(fs::is_regular_file(sandbox.work_dir() / "main.f"));
  EXPECT_EQ(run.main_f, "");
  EXPECT_EQ(run.echo, "");
}

INSTANTIATE_TEST_SUITE_P(
    Catalogs, OddCatalogTest,
    ::testing::Values(OddCatalog{"Fifo", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); }},
                      OddCatalog{"DevZero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }}),
    [](const ::testing::TestParamInfo<OddCatalog>& info) { return std::string(info.param.name); });

// --- Lines that never end -------------------------------------------------

// Console or script from /dev/zero: one line without end. The driver reads
// it for the whole time it is given, in bounded memory.
TEST(EndlessLines, ConsoleFromDevZeroStaysInBoundedMemory) {
  DriverSandbox sandbox(numbered_catalog());
  const DriverRun run = sandbox.run(
      "", {.console_file = "/dev/zero", .timeout_seconds = 2, .memory_limit_kib = kMemoryLimitKib});
  EXPECT_TRUE(run.timed_out);
  EXPECT_LT(run.peak_memory_kib, kMemoryBoundKib);
  EXPECT_TRUE(contains(run.console, pad("   MSG 1", 75) + "\n|---- Enter yes or no\n")) << run.console;
  EXPECT_EQ(run.echo, "");
}

TEST(EndlessLines, ScriptFromDevZeroStaysInBoundedMemory) {
  DriverSandbox sandbox(numbered_catalog());
  fs::create_symlink("/dev/zero", sandbox.work_dir() / "vasko.in");
  const DriverRun run = sandbox.run("#\n", {.timeout_seconds = 2, .memory_limit_kib = kMemoryLimitKib});
  EXPECT_TRUE(run.timed_out);
  EXPECT_LT(run.peak_memory_kib, kMemoryBoundKib);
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
  const DriverRun run = sandbox.run("#\n", {.timeout_seconds = 60, .memory_limit_kib = kMemoryLimitKib});
  EXPECT_FALSE(run.timed_out);
  EXPECT_LT(run.peak_memory_kib, kMemoryBoundKib);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.errors, "vasko: end of input on standard input\n");
  EXPECT_EQ(run.echo, join_lines({std::string("n\0\0", 3), pad("0", 72)}));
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

}  // namespace
}  // namespace vasko::testing
