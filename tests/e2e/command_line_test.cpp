// The command line of the built driver: --help and -h print the usage text,
// --version one line, anything else is a one-line usage error with status 2.
// None of them starts the dialogue or touches a file: the outputs of an
// earlier session stay as they were, and neither the catalog nor "vasko.in"
// is opened (both are FIFOs here, so that opening either would block the
// run or end it with an error).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/expected_text.h"
#include "tests/support/session.h"

namespace vasko::testing {
namespace {

namespace fs = std::filesystem;

enum class Answer { kUsage, kVersion, kUsageError };

const std::string kUsageLine = "usage: vasko [--help | --version | --explain FILE | --draw FILE [OUT.svg]]";

struct CommandLineCase {
  const char* name;
  std::vector<std::string> arguments;
  Answer answer;
  const char* named = "";  // what a usage error quotes
};

class CommandLineTest : public ::testing::TestWithParam<CommandLineCase> {};

std::vector<std::string> file_names(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST_P(CommandLineTest, AnswersWithoutTouchingAnyFile) {
  const CommandLineCase& c = GetParam();
  DriverSandbox sandbox;
  fs::create_directories(sandbox.catalog_path().parent_path());
  ASSERT_EQ(mkfifo(sandbox.catalog_path().c_str(), 0644), 0);
  ASSERT_EQ(mkfifo((sandbox.work_dir() / "vasko.in").c_str(), 0644), 0);
  const std::string earlier_main_f = join_lines(concat({kBanner, {"      end"}}));
  const std::string earlier_echo = "n  \n" + pad("0", 72) + "\n";
  sandbox.write_work_file("main.f", earlier_main_f);
  sandbox.write_work_file("echo.out", earlier_echo);
  const std::vector<std::string> before = file_names(sandbox.work_dir());

  // A dialogue on the console, should the driver start one.
  const DriverRun run = sandbox.run("n\n0\n", {.timeout_seconds = 20, .arguments = c.arguments});

  EXPECT_FALSE(run.timed_out);
  EXPECT_EQ(run.main_f, earlier_main_f);
  EXPECT_EQ(run.echo, earlier_echo);
  EXPECT_EQ(file_names(sandbox.work_dir()), before);
  switch (c.answer) {
    case Answer::kUsage: {
      EXPECT_EQ(run.status, 0);
      EXPECT_EQ(run.errors, "");
      const Lines lines = split_lines(run.console);
      ASSERT_FALSE(lines.empty());
      EXPECT_EQ(lines.front(), kUsageLine);
      // What it does, its files and the kept session, what can be typed at
      // a prompt, where the catalog is and how it ends.
      for (const char* part : {"FORTRAN program", "main.f", "echo.out", "vasko.in", "#", "main.f~", "echo.out~",
                               "#<", "#?", "--explain FILE", "--draw FILE [OUT.svg]", "printf '#\\n' | vasko", "VASKO.ITL/VASKO.SEQ",
                               "Exit status: 0", "1 the run could not go on", "2 a wrong", "--version", "-h, --help"}) {
        EXPECT_TRUE(contains(run.console, part)) << part;
      }
      // The places searched, in the order they are tried: beside this
      // executable, in the installed layout relative to it, at the root.
      const fs::path root = fs::canonical(sandbox.root());
      EXPECT_TRUE(contains_block(
          run.console,
          {"The message catalog VASKO.ITL/VASKO.SEQ is looked for, in this order, at",
           "  " + (root / "bin/VASKO.ITL/VASKO.SEQ").string(),
           "  " + (root / "share/vasko/VASKO.ITL/VASKO.SEQ").string(), "  /VASKO.ITL/VASKO.SEQ", ""}))
          << run.console;
      break;
    }
    case Answer::kVersion:
      EXPECT_EQ(run.status, 0);
      EXPECT_EQ(run.errors, "");
      EXPECT_EQ(run.console, "vasko (VASKO interactive driver) 9.6\n");
      break;
    case Answer::kUsageError:
      EXPECT_EQ(run.status, 2);
      EXPECT_EQ(run.console, "");
      ASSERT_EQ(split_lines(run.errors).size(), 1u) << run.errors;
      EXPECT_EQ(run.errors.back(), '\n');
      EXPECT_TRUE(contains(run.errors, kUsageLine)) << run.errors;
      EXPECT_TRUE(contains(run.errors, c.named)) << run.errors;
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLineTest,
    ::testing::Values(
        CommandLineCase{"Help", {"--help"}, Answer::kUsage},
        CommandLineCase{"ShortHelp", {"-h"}, Answer::kUsage},
        CommandLineCase{"Version", {"--version"}, Answer::kVersion},
        CommandLineCase{"UnknownOption", {"--verbose"}, Answer::kUsageError, "unknown argument '--verbose'"},
        CommandLineCase{"SingleDashVersion", {"-version"}, Answer::kUsageError, "'-version'"},
        CommandLineCase{"AFileName", {"vasko.in"}, Answer::kUsageError, "'vasko.in'"},
        CommandLineCase{"EmptyArgument", {""}, Answer::kUsageError, "unknown argument ''"},
        CommandLineCase{"LineBreaksStayOnOneLine", {"a\nb\rc"}, Answer::kUsageError, "'a?b?c'"},
        CommandLineCase{"BlankInsideAnArgumentIsShownAsItStands",
                        {"a b"},
                        Answer::kUsageError,
                        "unknown argument 'a b';"},
        CommandLineCase{"LongArgumentShortened",
                        {std::string(500, 'x')},
                        Answer::kUsageError,
                        "'xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx...'"},
        CommandLineCase{"HelpAndVersion", {"--help", "--version"}, Answer::kUsageError, "too many arguments"},
        CommandLineCase{"HelpTwice", {"-h", "-h"}, Answer::kUsageError, "too many arguments"},
        CommandLineCase{"ExplainWithoutItsFile", {"--explain"}, Answer::kUsageError, "--explain needs a FILE"},
        CommandLineCase{"ExplainWithTwoFiles", {"--explain", "a", "b"}, Answer::kUsageError, "too many arguments"},
        CommandLineCase{"DrawWithoutItsFile", {"--draw"}, Answer::kUsageError, "--draw needs a FILE"},
        CommandLineCase{"DrawWithThreeFiles", {"--draw", "a", "b.svg", "c.svg"}, Answer::kUsageError,
                        "too many arguments"}),
    CaseName());

// Help on a closed standard output cannot be shown: a failure, not success.
TEST(CommandLine, HelpOnAClosedStandardOutputFails) {
  DriverSandbox sandbox(numbered_catalog());
  const DriverRun run = sandbox.run("", {.close_stdout = true, .arguments = {"--help"}});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.errors, "vasko: cannot write standard output\n");
  EXPECT_FALSE(fs::exists(sandbox.work_dir() / "main.f"));
  EXPECT_FALSE(fs::exists(sandbox.work_dir() / "echo.out"));
}

// Without arguments the dialogue starts as before.
TEST(CommandLine, NoArgumentsStartTheDialogue) {
  DriverSandbox sandbox(numbered_catalog());
  Session s;
  s.yes_no("n");
  const DriverRun run = sandbox.run(s.console(), {.arguments = {}});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.errors, "vasko: end of input on standard input\n");
  EXPECT_EQ(run.console, join_lines({shown(1), kYesNo, shown(4), integer_prompt("in the range 0 to 3")}));
  EXPECT_EQ(run.echo, s.echo());
}

}  // namespace
}  // namespace vasko::testing
