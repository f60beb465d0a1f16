#include "writer/program_text.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include "run/output_file.h"
#include "run/run_error.h"

namespace vasko {

namespace {

constexpr int kMergedLineWidth = 79;

// Grows four-fold rather than two-fold: a scratch of megabytes is then copied
// and touched afresh far less often on its way up (and, measured, peaks lower).
void append_line(std::string& scratch, std::string_view line) {
  const std::size_t needed = scratch.size() + line.size() + 1;
  if (needed > scratch.capacity()) scratch.reserve(std::max(needed, 4 * scratch.capacity()));
  scratch.append(line).push_back('\n');
}

// Appends one scratch output to "main.f", every line padded to 79 columns.
void merge_scratch(std::ofstream& main_f, std::string& scratch) {
  // Padded lines are gathered into blocks, so that a scratch of megabytes is
  // a few large writes.
  constexpr std::size_t kBlock = 1 << 16;
  std::string block;
  block.reserve(kBlock + kMergedLineWidth + 1);
  std::size_t start = 0;
  while (start < scratch.size()) {
    std::size_t end = scratch.find('\n', start);
    if (end == std::string::npos) end = scratch.size();
    const std::size_t length = std::min<std::size_t>(end - start, kMergedLineWidth);
    block.append(scratch, start, length).append(kMergedLineWidth - length, ' ').push_back('\n');
    if (block.size() >= kBlock) {
      main_f.write(block.data(), static_cast<std::streamsize>(block.size()));
      block.clear();
    }
    start = end + 1;
  }
  main_f.write(block.data(), static_cast<std::streamsize>(block.size()));
  std::string().swap(scratch);
}

const char* output_name(Output output) {
  switch (output) {
    case Output::MainF:
      return "main.f";
    case Output::MainScratch:
      return "the main-program scratch";
    default:
      return "the subprogram scratch";
  }
}

}  // namespace

// "main.f" is written straight to the file; the two scratch outputs are
// kept in memory until the merge.
struct ProgramText::Files {
  explicit Files(const std::string& main_f_path) : main_f(main_f_path) {}

  OutputFile main_f;
  std::string main_scratch;
  std::string sub_scratch;
};

OutputScope::~OutputScope() { program_.current_ = previous_; }

ProgramText::ProgramText(const std::string& main_f_path) : files_(new Files(main_f_path)) {}

ProgramText::~ProgramText() { delete files_; }

OutputScope ProgramText::write_to(Output output) {
  const Output previous = current_;
  current_ = output;
  return OutputScope(*this, previous);
}

void ProgramText::fail_expectation(Output output) const {
  throw std::logic_error(std::string("a section that writes to ") + output_name(output) +
                         " was entered with " + output_name(current_) + " current");
}

void ProgramText::write_line(std::string_view line) {
  switch (current_) {
    case Output::MainF:
      files_->main_f.stream.write(line.data(), static_cast<std::streamsize>(line.size()));
      files_->main_f.stream.put('\n');
      break;
    case Output::MainScratch:
      append_line(files_->main_scratch, line);
      break;
    case Output::SubScratch:
      append_line(files_->sub_scratch, line);
      break;
  }
}

std::string ProgramText::precision_form(std::string_view double_form) const {
  std::string text(double_form);
  if (double_precision_) return text;
  for (std::size_t pos = 0; (pos = text.find("double precision", pos)) != std::string::npos;) {
    text.replace(pos, 16, "real");
    pos += 4;
  }
  for (std::size_t pos = 0; (pos = text.find("dtdp", pos)) != std::string::npos; pos += 4) {
    text[pos] = ' ';
  }
  return text;
}

void ProgramText::append_scratch_to_main_f() {
  merge_scratch(files_->main_f.stream, files_->main_scratch);
  merge_scratch(files_->main_f.stream, files_->sub_scratch);
}

void ProgramText::flush() {
  files_->main_f.stream.flush();
  if (!files_->main_f.stream) throw RunError("vasko: cannot write " + files_->main_f.path);
}

std::string ProgramText::contents(Output output) const {
  switch (output) {
    case Output::MainF: {
      files_->main_f.stream.flush();
      std::ifstream in(files_->main_f.path, std::ios::binary);
      return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    case Output::MainScratch:
      return files_->main_scratch;
    default:
      return files_->sub_scratch;
  }
}

}  // namespace vasko
