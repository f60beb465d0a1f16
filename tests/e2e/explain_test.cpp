// vasko --explain FILE: FILE replayed with no console, one report line for
// each of its lines (its number, the prompt it answered as the console
// shows it, the answer, and "refused" with the reason or the check notice),
// the first line of each help text shown as a heading before the prompts it
// introduces, and a last line that says where the dialogue ended. It writes
// no file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/expected_text.h"
#include "tests/support/session.h"

#ifndef VASKO_SOURCE_DIR
#error "VASKO_SOURCE_DIR must name the project root"
#endif

namespace vasko::testing {
namespace {

namespace fs = std::filesystem;

// A report line of a script line: the number in six columns, the prompt in
// a field of 52 and the answer without its trailing blanks, then the remark.
std::string report(int number, const std::string& prompt, const std::string& answer,
                   const std::string& remark = "") {
  return right_justified(number, 6) + "  " + pad(prompt, 52) + "  " + answer +
         (remark.empty() ? "" : "    " + remark);
}

// A help text's first line as a heading.
std::string heading(const std::string& first_line) { return "        " + first_line; }
std::string heading(int message) { return heading("MSG " + std::to_string(message)); }

const std::string kYesNoPrompt = "Enter yes or no";
std::string integer_prompt_text(const std::string& range) { return "Enter an integer value " + range; }

// The first line of message `number` that a run of catalog variant
// `variant` shows ('\0' for none), as the catalog file holds it: the
// untagged lines and those tagged with the variant's letter.
std::string first_shown_line(const std::string& catalog, int number, char variant) {
  const std::string letters = "ABCDEFGHIJKLMNO";
  for (const std::string& line : split_lines(catalog)) {
    if (line.size() < 5 || std::stoi(line.substr(0, 4)) != number) continue;
    const char tag = line[4];
    if (tag != ' ' && letters.find(tag) != std::string::npos && tag != variant) continue;
    const std::string text = line.size() > 5 ? line.substr(5) : "";
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }
  return "";
}

DriverRun explain(const DriverSandbox& sandbox, const std::string& name) {
  return sandbox.run("", {.arguments = {"--explain", name}});
}

// Nothing but the script in the working directory: no main.f, no echo.out.
void expect_no_file_written(const DriverSandbox& sandbox, const std::string& script) {
  for (const auto& entry : fs::directory_iterator(sandbox.work_dir())) {
    EXPECT_EQ(entry.path().filename().string(), script);
  }
}

// The worked example E with the project's catalog: the headings are the
// first lines of the messages the zero-dimensional dialogue shows, in order.
TEST(Explain, AnExampleScriptIsReportedLineByLineAndComplete) {
  const std::string catalog = read_file(fs::path(VASKO_SOURCE_DIR) / "data" / "VASKO.SEQ");
  DriverSandbox sandbox(catalog);
  sandbox.write_work_file("e.in",
                          read_file(fs::path(VASKO_SOURCE_DIR) / "examples" / "e-circle-meets-hyperbola.in"));
  const DriverRun run = explain(sandbox, "e.in");
  const auto h = [&catalog](int message) { return heading(first_shown_line(catalog, message, 'E')); };
  const Lines expected = {
      h(1),
      report(1, kYesNoPrompt, "y"),
      h(2),
      report(2, integer_prompt_text("in the range 0 to 15"), "5"),
      h(3),
      h(4),
      report(3, integer_prompt_text("in the range 0 to 3"), "0"),
      h(7),
      report(4, kYesNoPrompt, "y"),
      h(8),
      report(5, "NPROB =", ""),
      h(9),
      report(6, "Parameter name =", ""),
      h(10),
      report(7, kYesNoPrompt, "n"),
      h(11),
      report(8, integer_prompt_text("in the range 1 to 3"), "1"),
      h(18),
      report(9, kYesNoPrompt, "n"),
      h(24),
      report(10, "NSTEPS =", ""),
      h(25),
      report(11, "NEQN =", "2"),
      h(26),
      report(12, "U1 =", "U"),
      report(13, "U2 =", "V"),
      h(27),
      report(14, kYesNoPrompt, "n"),
      h(28),
      report(15, "NINT =", "0"),
      // Two equations: the equation group is 1.
      h(38),
      report(16, kYesNoPrompt, "n"),
      report(17, "F1 =", "U**2 + V**2 - 4"),
      report(18, "F2 =", "U*V - 1"),
      report(19, "F1.U =", "2*U"),
      report(20, "F1.V =", "2*V"),
      report(21, "F2.U =", "V"),
      report(22, "F2.V =", "U"),
      h(46),
      report(23, "U0 =", "2"),
      report(24, "V0 =", "0.5"),
      h(48),
      report(25, kYesNoPrompt, "n"),
      h(50),
      report(26, "UPRINT(1) =", ""),
      report(27, "UPRINT(2) =", ""),
      h(54),
      report(28, integer_prompt_text("in the range 0 to 1"), "1"),
      h(56),
      report(29, "IVAR =", "1"),
      h(59),
      report(30, "TITLE =", "Intersection, U"),
      h(54),
      report(31, integer_prompt_text("in the range 0 to 1"), "0"),
      h(61),
      report(32, kYesNoPrompt, "n"),
      h(411),
      "The dialogue is complete after line 32.",
  };
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.errors, "");
  EXPECT_TRUE(same_text(run.console, expected));
  expect_no_file_written(sandbox, "e.in");
}

// A one-equation system with a refusal of every kind of prompt, a check
// notice and a line "#", against the numbered catalog.
const Lines kScript = {"maybe", "n", "4", "0", "n", "",  "DT",        "ALPHA", "2.0*", "",  "#", "n", "1",
                       "y",     "1", "K", "U", "0", "n", "U - ALPHA", "",      "1",    "1", "T", "0", "n"};

// The report of kScript up to line `last`.
Lines report_of_script(int last) {
  const Lines all = {
      heading(1),
      report(1, kYesNoPrompt, "may", "refused: What?  yes or no, starting in first column please."),
      report(2, kYesNoPrompt, "n"),
      heading(4),
      report(3, integer_prompt_text("in the range 0 to 3"), "4",
             "refused: Illegal input.  Re-enter integer in the range 0 to 3"),
      report(4, integer_prompt_text("in the range 0 to 3"), "0"),
      heading(7),
      report(5, kYesNoPrompt, "n"),
      heading(8),
      report(6, "NPROB =", ""),
      heading(9),
      report(7, "Parameter name =", "DT", "refused: DT is reserved for the generated program"),
      report(8, "Parameter name =", "ALPHA"),
      report(9, "ALPHA =", "2.0*", "check: column 4: '*' needs an operand after it"),
      report(10, "Parameter name =", ""),
      heading(10),
      right_justified(11, 6) + "  # hands the answers to the console; the replay goes on with line 12",
      report(12, kYesNoPrompt, "n"),
      heading(11),
      report(13, integer_prompt_text("in the range 1 to 3"), "1"),
      heading(18),
      report(14, kYesNoPrompt, "y"),
      heading(25),
      report(15, "NEQN =", "1"),
      heading(26),
      report(16, "U1 =", "K",
             "refused: 'K' is not a one-letter name here: those are A-H, O-S, U-Z, in either case"),
      report(17, "U1 =", "U"),
      heading(28),
      report(18, "NINT =", "0"),
      heading(37),
      report(19, kYesNoPrompt, "n"),
      report(20, "F =", "U - ALPHA"),
      heading(49),
      report(21, "UPRINT(1) =", ""),
      heading(54),
      report(22, integer_prompt_text("in the range 0 to 1"), "1"),
      heading(55),
      report(23, "IVAR =", "1"),
      heading(59),
      report(24, "TITLE =", "T"),
      heading(54),
      report(25, integer_prompt_text("in the range 0 to 1"), "0"),
      heading(61),
      report(26, kYesNoPrompt, "n"),
      heading(411),
  };
  // Up to the line after the report of line `last`, and the heading of the
  // prompt that waits for the next.
  Lines lines;
  for (const std::string& line : all) {
    const bool numbered = line.size() > 6 && line[5] != ' ';
    if (numbered && std::stoi(line.substr(0, 6)) > last) break;
    lines.push_back(line);
  }
  return lines;
}

TEST(Explain, RefusedLinesSayWhyAndNoticesStandOnTheirAnswersLine) {
  DriverSandbox sandbox(numbered_catalog());
  sandbox.write_work_file("refused.in", join_lines(kScript));
  const DriverRun run = explain(sandbox, "refused.in");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.errors, "");
  EXPECT_TRUE(
      same_text(run.console, concat({report_of_script(26), {"The dialogue is complete after line 26."}})));
  expect_no_file_written(sandbox, "refused.in");
}

// Cut after NEQN: the report stops at the prompt that waits for line 16,
// whose help text it has shown, and the status is 1.
TEST(Explain, AScriptThatEndsBeforeTheDialogueSaysAtWhichPrompt) {
  DriverSandbox sandbox(numbered_catalog());
  sandbox.write_work_file("cut.in", join_lines(Lines(kScript.begin(), kScript.begin() + 15)));
  const DriverRun run = explain(sandbox, "cut.in");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.errors, "");
  EXPECT_TRUE(same_text(
      run.console,
      concat({report_of_script(15),
              {"cut.in ends after line 15, before the dialogue: the next answer is for \"U1 =\"."}})));
  expect_no_file_written(sandbox, "cut.in");
}

TEST(Explain, AScriptThatCannotBeOpenedIsAnErrorOfOneLine) {
  DriverSandbox sandbox(numbered_catalog());
  const DriverRun run = explain(sandbox, "missing.in");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.console, "");
  EXPECT_TRUE(run.errors.starts_with("vasko: cannot open missing.in: ")) << run.errors;
  EXPECT_EQ(split_lines(run.errors).size(), 1u);
  EXPECT_TRUE(fs::is_empty(sandbox.work_dir()));
}

// Every worked example answers the whole dialogue with sound answers: no
// line is refused or draws a notice, and the dialogue ends with its last
// line.
TEST(Explain, EveryExampleIsCompleteWithoutRefusalOrNotice) {
  DriverSandbox sandbox(read_file(fs::path(VASKO_SOURCE_DIR) / "data" / "VASKO.SEQ"));
  int examples = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(VASKO_SOURCE_DIR) / "examples")) {
    if (entry.path().extension() != ".in") continue;
    ++examples;
    const std::string script = read_file(entry.path());
    sandbox.write_work_file("example.in", script);
    const DriverRun run = explain(sandbox, "example.in");
    SCOPED_TRACE(entry.path().filename().string());
    EXPECT_EQ(run.status, 0);
    const Lines lines = split_lines(run.console);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(),
              "The dialogue is complete after line " + std::to_string(split_lines(script).size()) + ".");
    EXPECT_FALSE(any_line_contains(lines, "    check: "));
    EXPECT_FALSE(any_line_contains(lines, "    refused"));
  }
  EXPECT_GT(examples, 0);
}

}  // namespace
}  // namespace vasko::testing
