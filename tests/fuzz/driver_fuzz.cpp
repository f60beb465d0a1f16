// libFuzzer targets: one whole dialogue, in-process, on arbitrary bytes.
//   vasko_fuzz          the input is the console; the catalog is fixed.
//   vasko_catalog_fuzz  (built with VASKO_FUZZ_CATALOG=1) the input is the
//                       catalog, up to the first kConsoleSeparator; what
//                       follows it is the console, and without one a fixed
//                       session that picks a variant and pages through
//                       messages answers.
// In the console, whatever follows the first kScriptSeparator becomes
// "vasko.in"; without a separator the working directory holds no script.
// A separator's leading newline still ends the last line before it.
// Besides crashes, leaks and sanitizer reports it stops on a run that breaks
// what every run keeps: exit status 0 or 1, one error line exactly when the
// status is 1, echo.out lines as wide as some prompt, and no main.f line
// wider than a framed comment. The same script (or, without one, the
// console bytes) is then explained as `vasko --explain` does, which must
// end with its last line or one error line; and every line of the input is
// judged as an answer, where the one-pass reading must agree with the parser.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <streambuf>
#include <string>
#include <string_view>

#include "app/driver.h"
#include "dialogue/constant_evaluator.h"
#include "dialogue/fortran_block_line.h"
#include "dialogue/fortran_expression.h"
#include "tests/support/driver_formats.h"

namespace {

namespace fs = std::filesystem;

#ifndef VASKO_FUZZ_CATALOG
#define VASKO_FUZZ_CATALOG 0
#endif
constexpr bool kInputHoldsTheCatalog = VASKO_FUZZ_CATALOG != 0;

constexpr std::string_view kScriptSeparator = "\n%%vasko.in\n";
constexpr std::string_view kConsoleSeparator = "\n%%console\n";

// Variant 1 with its pause, then a zero-dimensional dialogue; blank lines
// answer the pauses of long messages.
constexpr std::string_view kDefaultConsole =
    "y\n1\n\n0\nn\n1.0\n\nn\n1\nn\n1.0\n1\nu1\nn\n0\nn\n1.0\n1.0\n1.0\nn\n1.0\n0\nn\n\n\n\n\n";

// Console output is not inspected; discarding it keeps each run cheap.
class NullBuffer : public std::streambuf {
 protected:
  int_type overflow(int_type c) override { return traits_type::not_eof(c); }
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

// A small catalog that still exercises what the display does with texts:
// variant lines, name references, a message long enough to page, gaps, a
// number out of order and a line cut short.
std::string fuzz_catalog() {
  std::string text;
  auto line = [&text](int number, char variant, const std::string& body) {
    text += vasko::testing::catalog_line(number, variant, body);
  };
  for (int n = 1; n <= 180; ++n) {
    if (n % 17 == 0) continue;  // gaps: empty messages
    line(n, ' ', "M" + std::to_string(n) + " $$1 $$2 $$3 $$9 $ $$0 $$");
    if (n == 3) {
      line(3, 'A', "variant A of $$1");
      line(3, 'O', "variant O");
      line(3, 'Z', "not a variant letter");
    }
    if (n == 2) {
      for (int k = 0; k < 30; ++k) line(2, ' ', "page line " + std::to_string(k));
    }
    if (n == 100) line(99, ' ', "out of order");
  }
  line(181, ' ', "");
  text += " 182\n";
  line(1000, ' ', "(last message, never shown)");
  text += "9999\n";
  return text;
}

struct Sandbox {
  fs::path root;
  fs::path work;
  fs::path catalog;

  Sandbox() {
    std::string pattern = (fs::temp_directory_path() / "vasko-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    root = pattern;
    work = root / "work";
    catalog = root / "VASKO.ITL" / "VASKO.SEQ";
    fs::create_directories(work);
    fs::create_directories(catalog.parent_path());
    std::ofstream(catalog, std::ios::binary) << fuzz_catalog();
  }
  ~Sandbox() {
    std::error_code error;
    fs::remove_all(root, error);
  }
};

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

void fail(const char* what) {
  std::fprintf(stderr, "broken invariant: %s\n", what);
  std::abort();
}

// Calls `check` with every line of `text` (without its newline).
template <typename Check>
void for_each_line(const std::string& text, Check check) {
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) fail("last line without a newline");
    check(std::string_view(text).substr(start, end - start));
    start = end + 1;
  }
}

void check_run(int status, const std::string& errors, const fs::path& work) {
  if (status != 0 && status != 1) fail("exit status other than 0 and 1");
  const auto newlines = std::count(errors.begin(), errors.end(), '\n');
  if (status == 0 && !errors.empty()) fail("error report after a complete run");
  if (status == 1 && (newlines != 1 || errors.back() != '\n' || errors.size() < 2)) {
    fail("error report that is not exactly one line");
  }
  using vasko::testing::kAnswerWidths;
  for_each_line(read_file(work / "echo.out"), [](std::string_view line) {
    if (std::find(kAnswerWidths.begin(), kAnswerWidths.end(), line.size()) == kAnswerWidths.end()) {
      fail("echo.out line of no prompt's width");
    }
  });
  for_each_line(read_file(work / "main.f"), [](std::string_view line) {
    if (line.size() > vasko::testing::kMainFWidth) fail("main.f line wider than 79 columns");
  });
}

// `vasko --explain` on `script`: a report line for what was read and one
// last line, or an error of one line.
void explain(const Sandbox& box, const fs::path& script) {
  std::ostringstream out;
  std::ostringstream errors;
  const int status = vasko::explain_script(script, {box.catalog}, out, errors);
  const std::string report = out.str();
  const std::string error_text = errors.str();
  if (!report.empty() && report.back() != '\n') fail("explain report without its last newline");
  const std::size_t last_start = report.size() < 2 ? 0 : report.rfind('\n', report.size() - 2) + 1;
  const std::string_view last_line = std::string_view(report).substr(last_start);
  if (status == 0) {
    if (!error_text.empty()) fail("error report after a complete explanation");
    if (!last_line.starts_with("The dialogue is complete after line "))
      fail("complete explanation without its last line");
    return;
  }
  if (status != 1) fail("explanation status other than 0 and 1");
  const auto newlines = std::count(error_text.begin(), error_text.end(), '\n');
  const bool ended_early =
      last_line.find(", before the dialogue: the next answer is for ") != std::string::npos;
  if (error_text.empty() ? !ended_early : newlines != 1) fail("explanation that ends without saying why");
}

// Every line as an answer: the checks find a fault inside it (or just after
// it), and the one-pass judging agrees with the parser.
void judge_lines(std::string_view input) {
  std::size_t start = 0;
  while (start < input.size()) {
    const std::size_t end = std::min(input.find('\n', start), input.size());
    const std::string_view line = input.substr(start, end - start);
    start = end + 1;
    const vasko::JudgedExpression judged = vasko::judge_expression(line);
    const std::optional<vasko::ExpressionFault> fault = vasko::check_expression(line);
    if (judged.fault.has_value() != fault.has_value() ||
        (fault && (judged.fault->column != fault->column || judged.fault->text != fault->text)))
      fail("one-pass judging finds another fault than the parser");
    const std::optional<double> plain = vasko::plain_constant(line);
    if (judged.plain.has_value() != plain.has_value() || (plain && judged.plain->value != *plain))
      fail("one-pass judging finds another value than the parser");
    if (fault && (fault->column < 1 || fault->column > static_cast<int>(line.size()) + 1))
      fail("a fault outside its answer");
    if (const auto block_fault = vasko::check_block_line(line); block_fault && block_fault->column > 5)
      fail("a block-line fault beyond column 5");
  }
}

Sandbox& sandbox() {
  static Sandbox box;  // one directory per process, removed at exit
  return box;
}

// One dialogue on the console bytes (and the script after its separator).
void run_dialogue(const Sandbox& box, std::string_view input) {
  const std::size_t cut = input.find(kScriptSeparator);
  const fs::path script = box.work / "vasko.in";
  std::error_code error;
  fs::remove(script, error);
  if (cut != std::string_view::npos) {
    std::ofstream(script, std::ios::binary) << input.substr(cut + kScriptSeparator.size());
  }

  const std::size_t console_end = cut == std::string_view::npos ? input.size() : cut + 1;
  std::istringstream console_in(std::string(input.substr(0, console_end)));
  NullBuffer discard;
  std::ostream console_out(&discard);
  std::ostringstream errors;
  vasko::DriverEnvironment env;
  env.console_in = &console_in;
  env.console_out = &console_out;
  env.work_dir = box.work;
  env.catalog_paths = {box.catalog};
  const int status = vasko::run_driver(env, errors);
  check_run(status, errors.str(), box.work);

  if (cut == std::string_view::npos) std::ofstream(script, std::ios::binary) << input.substr(0, console_end);
  explain(box, script);
  judge_lines(input);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Sandbox& box = sandbox();
  std::string_view input(reinterpret_cast<const char*>(data), size);
  if constexpr (kInputHoldsTheCatalog) {
    const std::size_t cut = input.find(kConsoleSeparator);
    const std::size_t catalog_end = cut == std::string_view::npos ? input.size() : cut + 1;
    std::ofstream(box.catalog, std::ios::binary | std::ios::trunc) << input.substr(0, catalog_end);
    input = cut == std::string_view::npos ? kDefaultConsole : input.substr(cut + kConsoleSeparator.size());
  }
  run_dialogue(box, input);
  return 0;
}
