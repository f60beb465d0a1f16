// Files the driver cannot use: a broken or missing catalog and outputs that
// cannot be created end the run with one line naming the file and status 1.
// A catalog that is merely long, and a replay script that is missing or
// unreadable, are no errors.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/driver_sandbox.h"

namespace vasko::testing {
namespace {

namespace fs = std::filesystem;

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

struct BrokenCatalog {
  const char* name;
  std::string text;
};

std::vector<BrokenCatalog> broken_catalogs() {
  return {
      {"Empty", ""},
      {"NoTerminator", "   1 first message\n   4 dimensions\n"},
      {"NoTerminatorAndNoFinalNewline", "   1 first message\n   4 dimensions"},
      {"LettersInTheNumberField", "   1 first\n  x4 dimensions\n9999\n"},
      {"DigitsThenALetter", "   1 first\n 4a  dimensions\n9999\n"},
      {"BlankNumberField", "   1 first\n     no number\n9999\n"},
      {"BinaryBytes", std::string("   1 first\n   2 \x00\x01\x02\xff text\n9999\n", 25)},
      {"BinaryFileWithoutLines", std::string("\x7f" "ELF\x02\x01\x01\x00\x00\x00", 10)},
  };
}

void PrintTo(const BrokenCatalog& c, std::ostream* os) { *os << c.name; }

class BrokenCatalogTest : public ::testing::TestWithParam<BrokenCatalog> {};

// Nothing has been shown or asked: both outputs exist and are empty.
TEST_P(BrokenCatalogTest, EndsWithOneLineNamingTheCatalog) {
  DriverSandbox sandbox(GetParam().text);
  const DriverRun run = sandbox.run("n\n0\n");
  EXPECT_EQ(run.status, 1);
  ASSERT_EQ(split_lines(run.errors).size(), 1u) << run.errors;
  EXPECT_TRUE(contains(run.errors, sandbox.catalog_path().string())) << run.errors;
  EXPECT_EQ(run.console, "");
  EXPECT_TRUE(fs::exists(sandbox.work_dir() / "main.f"));
  EXPECT_TRUE(fs::exists(sandbox.work_dir() / "echo.out"));
  EXPECT_EQ(run.main_f, "");
  EXPECT_EQ(run.echo, "");
}

INSTANTIATE_TEST_SUITE_P(Catalogs, BrokenCatalogTest, ::testing::ValuesIn(broken_catalogs()),
                         [](const ::testing::TestParamInfo<BrokenCatalog>& info) { return std::string(info.param.name); });

TEST(BrokenFiles, MissingCatalogIsNamed) {
  DriverSandbox sandbox;
  const DriverRun run = sandbox.run("n\n0\n");
  EXPECT_EQ(run.status, 1);
  ASSERT_EQ(split_lines(run.errors).size(), 1u) << run.errors;
  EXPECT_TRUE(contains(run.errors, "VASKO.ITL/VASKO.SEQ")) << run.errors;
  EXPECT_EQ(run.main_f, "");
  EXPECT_EQ(run.echo, "");
}

TEST(BrokenFiles, CatalogThatIsADirectoryIsNamed) {
  DriverSandbox sandbox;
  fs::create_directories(sandbox.catalog_path());
  const DriverRun run = sandbox.run("n\n0\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.errors, "vasko: " + sandbox.catalog_path().string() + ": not a regular file\n");
}

// Permission bits stop no write for root, so the outputs are blocked by
// directories of the same name.
TEST(BrokenFiles, MainFThatCannotBeCreatedIsNamed) {
  DriverSandbox sandbox(numbered_catalog());
  fs::create_directory(sandbox.work_dir() / "main.f");
  const DriverRun run = sandbox.run("n\n0\n");
  EXPECT_EQ(run.status, 1);
  ASSERT_EQ(split_lines(run.errors).size(), 1u) << run.errors;
  EXPECT_TRUE(contains(run.errors, "main.f")) << run.errors;
  EXPECT_EQ(run.console, "");
  // The echo log is created first and stays empty.
  EXPECT_TRUE(fs::is_regular_file(sandbox.work_dir() / "echo.out"));
  EXPECT_EQ(run.echo, "");
}

TEST(BrokenFiles, EchoLogThatCannotBeCreatedIsNamed) {
  DriverSandbox sandbox(numbered_catalog());
  fs::create_directory(sandbox.work_dir() / "echo.out");
  const DriverRun run = sandbox.run("n\n0\n");
  EXPECT_EQ(run.status, 1);
  ASSERT_EQ(split_lines(run.errors).size(), 1u) << run.errors;
  EXPECT_TRUE(contains(run.errors, "echo.out")) << run.errors;
  EXPECT_EQ(run.console, "");
  EXPECT_FALSE(fs::exists(sandbox.work_dir() / "main.f"));
}

// Message 1, then message 2 padded out to record 20000; whatever follows is
// never read, so neither the missing terminator nor the broken line after it
// is noticed, and message 4 beyond the limit is empty.
TEST(LongCatalog, LinesAfterThe20000thAreIgnoredSilently) {
  std::string text = "   1 FIRST QUESTION\n";
  for (int record = 2; record <= 20000; ++record) text += "   2 filler " + std::to_string(record) + "\n";
  text += "   4 DIMENSIONS BEYOND THE LIMIT\n";
  text += "xxxx not a number\n";
  DriverSandbox sandbox(text);
  const DriverRun run = sandbox.run("n\n0\n");
  EXPECT_EQ(run.errors, "vasko: end of input on standard input\n");
  EXPECT_TRUE(contains(run.console, "FIRST QUESTION"));
  EXPECT_FALSE(contains(run.console, "DIMENSIONS BEYOND THE LIMIT"));
  EXPECT_TRUE(contains(run.console, "|---- Enter an integer value in the range 0 to 3"));
  EXPECT_EQ(run.echo, join_lines({"n  ", pad("0", 72)}));
}

// Records 19999 and 20000 start messages 2 and 3; message 4 would be record
// 20001. The filler carries variant letter O, so it is never shown before a
// variant is chosen. Message 2 ends where message 3 begins, so it shows;
// message 3 is the highest loaded and shows nothing, like any last message.
TEST(LongCatalog, ExactlyTheFirst20000RecordsAreLoaded) {
  std::string text = "   1 FIRST QUESTION\n";
  for (int record = 2; record <= 19998; ++record) text += "   1O filler " + std::to_string(record) + "\n";
  text += "   2 RECORD 19999\n";
  text += "   3 RECORD 20000\n";
  text += "   4 RECORD 20001\n9999\n";
  DriverSandbox sandbox(text);
  // Yes, variant 1, the pause after message 3, no space dimensions.
  const DriverRun run = sandbox.run("y\n1\n\n0\n");
  EXPECT_EQ(run.errors, "vasko: end of input on standard input\n");
  EXPECT_TRUE(contains(run.console, "   RECORD 19999"));
  EXPECT_FALSE(contains(run.console, "RECORD 20000"));
  EXPECT_FALSE(contains(run.console, "RECORD 20001"));
  EXPECT_FALSE(contains(run.console, "filler"));
  EXPECT_TRUE(contains(run.console, "[RETURN]"));
}

// A "#" with no usable script leaves the console in charge without a word:
// the run is the same as without the "#" lines.
TEST(ReplayScript, MissingOrUnreadableScriptLeavesTheConsoleInCharge) {
  DriverSandbox sandbox(numbered_catalog());
  const DriverRun plain = sandbox.run("n\n0\ny\n");
  const std::string with_hashes = "#\nn\n#\n0\n#@\ny\n";
  for (const bool directory : {false, true}) {
    SCOPED_TRACE(directory ? "vasko.in is a directory" : "no vasko.in");
    if (directory) fs::create_directory(sandbox.work_dir() / "vasko.in");
    for (const bool in_process : {false, true}) {
      const DriverRun run = in_process ? sandbox.run_in_process(with_hashes) : sandbox.run(with_hashes);
      EXPECT_EQ(run.status, 1);
      EXPECT_EQ(run.errors, plain.errors);
      EXPECT_EQ(run.console, plain.console);
      EXPECT_EQ(run.echo, plain.echo);
      EXPECT_EQ(run.main_f, plain.main_f);
    }
  }
}

}  // namespace
}  // namespace vasko::testing
