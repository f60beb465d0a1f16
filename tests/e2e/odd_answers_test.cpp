// Answers of any length and content: very long lines, NUL bytes, bytes
// above 127, tabs, carriage returns. Each is cut to its prompt's field width
// and never crashes the driver.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "tests/support/complete_sessions.h"
#include "tests/support/driver_formats.h"
#include "tests/support/expected_text.h"

namespace vasko::testing {
namespace {

constexpr std::size_t kLongLine = 10000;

// Bytes that a console line may carry, newline excepted.
std::string junk(std::size_t length, unsigned seed) {
  std::mt19937 random(seed);
  std::string text;
  while (text.size() < length) {
    const char c = static_cast<char>(random() % 256);
    if (c != '\n') text.push_back(c);
  }
  return text;
}

bool is_answer_width(std::size_t width) {
  return std::find(kAnswerWidths.begin(), kAnswerWidths.end(), width) != kAnswerWidths.end();
}

class OddAnswers : public ::testing::TestWithParam<CompleteSession> {
 protected:
  DriverSandbox sandbox_{numbered_catalog()};
};

// Past column 72 nothing is read: the same session with 10,000 bytes of
// junk after every answer, or with CRLF line ends, writes the same files.
// The console differs only by the notice after each expression or title
// whose line went on past the field.
TEST_P(OddAnswers, NothingBeyondTheFieldOrACarriageReturnChangesTheRun) {
  const Session& s = GetParam().session;
  const DriverRun plain = sandbox_.run_in_process(s.console());
  ASSERT_EQ(plain.status, 0) << plain.errors;

  Lines long_lines;
  Lines crlf_lines;
  unsigned seed = 1;
  for (const std::string& line : s.console_lines()) {
    long_lines.push_back(pad(line, kLineWidth) + junk(kLongLine, seed++));
    crlf_lines.push_back(line + "\r");
  }
  for (const auto& [what, lines] :
       {std::pair{"10,000-byte lines", long_lines}, std::pair{"CRLF", crlf_lines}}) {
    SCOPED_TRACE(what);
    const DriverRun run = sandbox_.run_in_process(join_lines(lines));
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.echo, plain.echo);
    EXPECT_EQ(run.main_f, plain.main_f);
    const bool cut = lines == long_lines;
    Lines console;
    std::size_t notices[2] = {0, 0};
    for (const std::string& line : split_lines(run.console)) {
      const bool expression_cut = line == kExpressionCutNotice;
      const bool title_cut = line == kTitleCutNotice;
      notices[0] += expression_cut ? 1 : 0;
      notices[1] += title_cut ? 1 : 0;
      if (!expression_cut && !title_cut) console.push_back(line);
    }
    EXPECT_TRUE(same_lines(console, split_lines(plain.console)));
    std::size_t fields[2] = {0, 0};
    for (const std::string& line : split_lines(plain.echo)) {
      fields[0] += line.size() == kExpressionWidth ? 1 : 0;
      fields[1] += line.size() == kTitleWidth ? 1 : 0;
    }
    EXPECT_EQ(notices[0], cut ? fields[0] : 0);
    EXPECT_EQ(notices[1], cut ? fields[1] : 0);
  }
}

// Any one answer replaced by 10,000 random bytes: the run goes on or ends
// cleanly, every logged line is as wide as some prompt, and no line of
// main.f is wider than a framed comment.
TEST_P(OddAnswers, ARandomLongAnswerAnywhereIsCutToItsField) {
  const Session& s = GetParam().session;
  for (std::size_t i = 0; i < s.console_line_count(); ++i) {
    const DriverRun run = sandbox_.run_in_process(
        s.with_console_line(i, junk(kLongLine, static_cast<unsigned>(1000 + i))).console());
    SCOPED_TRACE("answer " + std::to_string(i) + " replaced");
    EXPECT_TRUE(run.status == 0 || run.status == 1) << run.status;
    EXPECT_LE(split_lines(run.errors).size(), 1u) << run.errors;
    for (const std::string& line : split_lines(run.echo)) {
      EXPECT_TRUE(is_answer_width(line.size())) << "echo line of width " << line.size();
    }
    for (const std::string& line : split_lines(run.main_f)) {
      EXPECT_LE(line.size(), kMainFWidth) << line;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Sessions, OddAnswers, ::testing::ValuesIn(complete_sessions()), CaseName());

// Odd bytes inside the field are kept as they are, cut to the width: in the
// echo log and in the line the prompt writes into main.f.
struct OddField {
  const char* name;
  std::size_t session;  // index into complete_sessions()
  std::size_t answer;   // index of the answer replaced
  std::size_t width;
  std::string head;  // text before the answer in its main.f line
  std::string tail;  // text after it
};

TEST(OddAnswerContent, OddBytesInsideTheFieldAreKeptAndCut) {
  const std::vector<OddField> fields = {
      {"expression NPROB", 0, 5, kExpressionWidth, "     & ", ""},
      {"title", 1, 43, kTitleWidth, "      TITLE = '", "'"},
  };
  const std::vector<std::string> contents = {
      std::string("1.0\0+\0x", 7),
      "x\t+\ty\t",
      "\xc3\xa9t\xc3\xa9 \xe2\x82\xac \xff\xfe",
      std::string(kLongLine, '9'),
      "A" + junk(kLongLine, 7),
  };
  DriverSandbox sandbox(numbered_catalog());
  for (const OddField& field : fields) {
    const Session& s = complete_sessions().at(field.session).session;
    ASSERT_LT(field.answer, s.console_line_count());
    const DriverRun plain = sandbox.run_in_process(s.console());
    for (const std::string& content : contents) {
      SCOPED_TRACE(std::string(field.name) + " answered with " + std::to_string(content.size()) + " bytes");
      const DriverRun run = sandbox.run_in_process(s.with_console_line(field.answer, content).console());
      EXPECT_EQ(run.status, 0) << run.errors;
      const std::string cut = pad(content.substr(0, field.width), field.width);
      Lines echo = split_lines(plain.echo);
      const std::size_t logged = s.answers_in_first(field.answer);
      ASSERT_LT(logged, echo.size());
      echo[logged] = cut;
      EXPECT_EQ(run.echo, join_lines(echo));
      // Statement lines carry trailing blanks of their own after the field.
      const std::string written = field.head + cut + field.tail;
      int found = 0;
      for (const std::string& line : split_lines(run.main_f)) {
        if (line.compare(0, written.size(), written) == 0 &&
            line.find_first_not_of(' ', written.size()) == std::string::npos) {
          ++found;
        }
      }
      EXPECT_EQ(found, 1);
    }
  }
}

// A NUL, a tab or a byte above 127 in the first column is no yes, no number
// and no name: the prompt asks again, and the refused line is logged.
TEST(OddAnswerContent, OddFirstBytesAreRefusedAndAskedAgain) {
  DriverSandbox sandbox(numbered_catalog());
  for (const std::string& odd : {std::string(1, '\0'), std::string("\t1"), std::string("\xc3\xbf")}) {
    Session s;
    s.yes_no(odd).yes_no("n").integer(odd).integer("0");
    const DriverRun run = sandbox.run_in_process(s.console());
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.errors, "vasko: end of input on standard input\n");
    EXPECT_EQ(run.echo, s.echo());
    EXPECT_TRUE(contains(run.console, kRefusedYesNo));
    EXPECT_TRUE(contains(run.console, refused_integer("in the range 0 to 3")));
  }
}

}  // namespace
}  // namespace vasko::testing
