// Files the driver cannot use: a broken or missing catalog and outputs that
// cannot be created end the run with one line naming the file and status 1.
// A catalog that is merely long or holds tabs, and a replay script that is
// missing or unreadable, are no errors; of two catalogs, the one beside the
// executable is loaded.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/complete_sessions.h"
#include "tests/support/expected_text.h"
#include "tests/support/session.h"

namespace vasko::testing {
namespace {

namespace fs = std::filesystem;

// The opening answers; a run that cannot use its files never reads them.
Session opening() {
  Session s;
  s.yes_no("n").integer("0");
  return s;
}

// What one unusable file leaves behind.
enum class Output {
  kEmptyFile,  // created, and nothing written into it
  kBlocked,    // a directory stands in its place
  kAbsent,     // never created
};

struct UnusableFile {
  const char* name;
  std::optional<std::string> catalog;          // the catalog's text; none: no catalog file
  const char* directory;                       // made in the sandbox before the run, blocking a file
  std::string (*named)(const DriverSandbox&);  // what the error line names
  // Where the whole report is known: the text between "vasko: " and what it
  // names, and the text after it (nullptr: only the name is checked).
  const char* report_head;
  const char* report_tail;
  Output main_f;
  Output echo;
};

std::string catalog_path(const DriverSandbox& sandbox) { return sandbox.catalog_path().string(); }
std::string main_f(const DriverSandbox&) { return "main.f"; }
std::string echo_out(const DriverSandbox&) { return "echo.out"; }

// Catalogs the loader refuses.
std::vector<UnusableFile> unusable_catalogs() {
  const char* catalog = "bin/VASKO.ITL/VASKO.SEQ";
  const auto broken = [](const char* name, const std::string& text) {
    return UnusableFile{name, text, nullptr, catalog_path, "", nullptr, Output::kAbsent, Output::kAbsent};
  };
  return {
      broken("EmptyCatalog", ""),
      broken("CatalogWithoutTerminator", "   1 first message\n   4 dimensions\n"),
      broken("CatalogWithoutTerminatorAndFinalNewline", "   1 first message\n   4 dimensions"),
      broken("LettersInTheNumberField", "   1 first\n  x4 dimensions\n9999\n"),
      broken("DigitsThenALetter", "   1 first\n 4a  dimensions\n9999\n"),
      broken("BlankNumberField", "   1 first\n     no number\n9999\n"),
      broken("BinaryBytes", std::string("   1 first\n   2 \x00\x01\x02\xff text\n9999\n", 25)),
      broken("BinaryFileWithoutLines", std::string("\x7f"
                                                   "ELF\x02\x01\x01\x00\x00\x00",
                                                   10)),
      {"MissingCatalog", std::nullopt, nullptr, catalog_path, "", nullptr, Output::kAbsent, Output::kAbsent},
      {"CatalogThatIsADirectory", std::nullopt, catalog, catalog_path, "", ": not a regular file\n",
       Output::kAbsent, Output::kAbsent},
  };
}

std::vector<UnusableFile> unusable_files() {
  std::vector<UnusableFile> files = unusable_catalogs();
  // Permission bits stop no write for root, so the outputs are blocked by
  // directories of the same name, and the report gives the system's reason.
  // Both places are checked before either file is made, so a blocked main.f
  // leaves no echo.out behind.
  files.push_back({"MainFThatCannotBeCreated", numbered_catalog(), "work/main.f", main_f, "cannot create ",
                   ": Is a directory\n", Output::kBlocked, Output::kAbsent});
  files.push_back({"EchoLogThatCannotBeCreated", numbered_catalog(), "work/echo.out", echo_out,
                   "cannot create ", ": Is a directory\n", Output::kAbsent, Output::kBlocked});
  return files;
}

void expect_left(const fs::path& path, Output output, const std::string& content) {
  SCOPED_TRACE(path.filename().string());
  switch (output) {
    case Output::kEmptyFile:
      EXPECT_TRUE(fs::is_regular_file(path));
      EXPECT_EQ(content, "");
      break;
    case Output::kBlocked:
      EXPECT_TRUE(fs::is_directory(path));
      break;
    case Output::kAbsent:
      EXPECT_FALSE(fs::exists(path));
      break;
  }
}

class UnusableFileTest : public ::testing::TestWithParam<UnusableFile> {};

// Nothing has been shown or asked: the run ends with one line naming the
// file. The catalog is loaded before any output is created, so a catalog
// that fails leaves neither main.f nor echo.out; an output that cannot be
// created leaves those created before it empty.
TEST_P(UnusableFileTest, EndsWithOneLineNamingTheFile) {
  const UnusableFile& c = GetParam();
  const auto sandbox =
      c.catalog ? std::make_unique<DriverSandbox>(*c.catalog) : std::make_unique<DriverSandbox>();
  if (c.directory) fs::create_directories(sandbox->root() / c.directory);
  const DriverRun run = run_typed(*sandbox, opening());
  const std::string named = c.named(*sandbox);
  EXPECT_EQ(run.status, 1);
  ASSERT_EQ(split_lines(run.errors).size(), 1u) << run.errors;
  EXPECT_TRUE(contains(run.errors, named)) << run.errors;
  if (c.report_tail) {
    EXPECT_EQ(run.errors, "vasko: " + (c.report_head + named) + c.report_tail);
  }
  EXPECT_EQ(run.console, "");
  expect_left(sandbox->work_dir() / "main.f", c.main_f, run.main_f);
  expect_left(sandbox->work_dir() / "echo.out", c.echo, run.echo);
}

INSTANTIATE_TEST_SUITE_P(Files, UnusableFileTest, ::testing::ValuesIn(unusable_files()), CaseName());

// A start that fails on its catalog loses nothing: the main.f and echo.out
// of the session before it stay byte for byte as that session left them.
class UnusableCatalogTest : public ::testing::TestWithParam<UnusableFile> {};

TEST_P(UnusableCatalogTest, KeepsTheEarlierSession) {
  const UnusableFile& c = GetParam();
  DriverSandbox sandbox(numbered_catalog());
  const Session& earlier = complete_sessions().front().session;
  const DriverRun complete = run_typed(sandbox, earlier);
  expect_complete_run(sandbox, complete, earlier);

  fs::remove(sandbox.catalog_path());
  if (c.catalog) sandbox.write_work_file("../bin/VASKO.ITL/VASKO.SEQ", *c.catalog);
  if (c.directory) fs::create_directories(sandbox.root() / c.directory);
  const DriverRun failed = run_typed(sandbox, earlier);
  EXPECT_EQ(failed.status, 1);
  ASSERT_EQ(split_lines(failed.errors).size(), 1u) << failed.errors;
  EXPECT_TRUE(contains(failed.errors, sandbox.catalog_path().string())) << failed.errors;
  EXPECT_EQ(failed.console, "");
  EXPECT_EQ(failed.main_f, complete.main_f);
  EXPECT_EQ(failed.echo, complete.echo);
}

INSTANTIATE_TEST_SUITE_P(Catalogs, UnusableCatalogTest, ::testing::ValuesIn(unusable_catalogs()), CaseName());

// Message 1, then message 2 padded out to record 20000; whatever follows is
// never read, so neither the missing terminator nor the broken line after it
// is noticed, and message 4 beyond the limit is empty.
TEST(LongCatalog, LinesAfterThe20000thAreIgnoredSilently) {
  std::string text = "   1 FIRST QUESTION\n";
  for (int record = 2; record <= 20000; ++record) text += "   2 filler " + std::to_string(record) + "\n";
  text += "   4 DIMENSIONS BEYOND THE LIMIT\n";
  text += "xxxx not a number\n";
  DriverSandbox sandbox(text);
  const Session s = opening();
  const DriverRun run = run_typed(sandbox, s);
  EXPECT_EQ(run.errors, "vasko: end of input on standard input\n");
  EXPECT_TRUE(contains(run.console, "FIRST QUESTION"));
  EXPECT_FALSE(contains(run.console, "DIMENSIONS BEYOND THE LIMIT"));
  EXPECT_TRUE(contains(run.console, integer_prompt("in the range 0 to 3")));
  EXPECT_EQ(run.echo, s.echo());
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
  Session s;
  s.yes_no("y").integer("1").pause().integer("0");
  const DriverRun run = run_typed(sandbox, s);
  EXPECT_EQ(run.errors, "vasko: end of input on standard input\n");
  EXPECT_TRUE(contains(run.console, "   RECORD 19999"));
  EXPECT_FALSE(contains(run.console, "RECORD 20000"));
  EXPECT_FALSE(contains(run.console, "RECORD 20001"));
  EXPECT_FALSE(contains(run.console, "filler"));
  EXPECT_TRUE(contains(run.console, kPauseLine));
}

// An edited catalog may hold tabs: they are text like any other character,
// shown and copied into main.f as they stand.
TEST(CatalogText, ATabIsTextNotABinaryByte) {
  DriverSandbox sandbox(make_catalog({
      {1, ' ', "Variant?"},
      {2, ' ', "Which variant?"},
      {3, ' ', "Model\tproblem"},
      {4, ' ', "Dimensions?"},
  }));
  Session s;
  s.yes_no("y").integer("1").pause().integer("0");
  const DriverRun run = run_typed(sandbox, s);
  EXPECT_EQ(run.errors, "vasko: end of input on standard input\n");
  EXPECT_EQ(run.console,
            join_lines({shown("Variant?"), kYesNo, shown("Which variant?"),
                        integer_prompt("in the range 0 to 15"), shown("Model\tproblem"), kPauseLine,
                        shown("Dimensions?"), integer_prompt("in the range 0 to 3"), kYesNo}));
  EXPECT_EQ(run.main_f,
            join_lines(concat({kBanner, framed("Model\tproblem"), {comment("*** 0D PROBLEM SOLVED ***")}})));
  EXPECT_EQ(run.echo, s.echo());
}

// The catalog beside the executable comes before the installed one
// (share/vasko/ beside the executable's folder); the installed one serves
// where the first is missing.
TEST(CatalogSearch, TheCopyBesideTheExecutableComesBeforeTheInstalledOne) {
  DriverSandbox sandbox(make_catalog({{1, ' ', "BESIDE THE EXECUTABLE"}}));
  fs::create_directories(sandbox.root() / "share" / "vasko" / "VASKO.ITL");
  sandbox.write_work_file("../share/vasko/VASKO.ITL/VASKO.SEQ", make_catalog({{1, ' ', "INSTALLED"}}));
  Session s;
  s.yes_no("n");
  const DriverRun both = run_typed(sandbox, s);
  EXPECT_EQ(both.errors, "vasko: end of input on standard input\n");
  EXPECT_TRUE(both.console.starts_with(shown("BESIDE THE EXECUTABLE") + "\n")) << both.console;

  fs::remove(sandbox.catalog_path());
  const DriverRun installed_only = run_typed(sandbox, s);
  EXPECT_EQ(installed_only.errors, "vasko: end of input on standard input\n");
  EXPECT_TRUE(installed_only.console.starts_with(shown("INSTALLED") + "\n")) << installed_only.console;
}

// A "#" with no script says so in one line and leaves the console in
// charge: the run is the one without the "#" lines, but for that line after
// each prompt where "#" was typed.
TEST(ReplayScript, AMissingScriptIsSaidAndLeavesTheConsoleInCharge) {
  DriverSandbox sandbox(numbered_catalog());
  Session plain_session = opening();
  plain_session.yes_no("y");
  const DriverRun plain = run_typed(sandbox, plain_session);
  Session hashes;
  hashes.script_switch().yes_no("n").script_switch().integer("0").script_switch("#@").yes_no("y");
  // "#" was typed at the first three prompts, each shown in one line.
  Lines expected = split_lines(plain.console);
  for (const std::size_t prompt_line : {6u, 4u, 2u}) {
    expected.insert(expected.begin() + static_cast<std::ptrdiff_t>(prompt_line),
                    "|---- vasko.in cannot be opened (No such file or directory); the answer is awaited at the console");
  }
  for (const bool in_process : {false, true}) {
    const DriverRun run = in_process ? sandbox.run_in_process(hashes.console()) : sandbox.run(hashes.console());
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.errors, plain.errors);
    EXPECT_EQ(split_lines(run.console), expected);
    EXPECT_EQ(run.echo, plain.echo);
    EXPECT_EQ(run.main_f, plain.main_f);
  }
}

// A "vasko.in" that is neither a file nor a pipe is never read: the first
// "#" ends the run with one line naming it.
TEST(ReplayScript, NeitherAFileNorAPipeEndsTheRun) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> plant;
  };
  const Case cases[] = {
      {"a folder", [](const fs::path& script) { fs::create_directory(script); }},
      {"a character device", [](const fs::path& script) { fs::create_symlink("/dev/zero", script); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DriverSandbox sandbox(numbered_catalog());
    c.plant(sandbox.work_dir() / "vasko.in");
    Session s;
    s.yes_no("n").script_switch().integer("0");
    const DriverRun run = sandbox.run(s.console());
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.errors, "vasko: vasko.in is neither a regular file nor a pipe\n");
    EXPECT_EQ(run.echo, "n  \n");
    EXPECT_EQ(run.console, join_lines({shown("MSG 1"), kYesNo, shown("MSG 4"), integer_prompt("in the range 0 to 3")}));
  }
}

}  // namespace
}  // namespace vasko::testing
