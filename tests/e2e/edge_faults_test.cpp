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

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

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
