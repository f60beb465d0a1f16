/*
 * Routes generated lines to "main.f" or to one of two scratch outputs and joins them at the end.
 * write_to changes the current output and hands back a scope whose end restores the previous one;
 * the line writers look at the current output for each line. Without a "main.f" there are no
 * scratch outputs either, and the functions that touch files return early.
 */
#include "writer/program_text.h"

#include <unistd.h>

#include <stdexcept>

#include "run/output_file.h"
#include "run/scratch_file.h"

namespace vasko {

namespace {

constexpr std::size_t kMergedLineWidth = 79;
// What each scratch output keeps in memory before it goes to disk: enough
// for a large session's main program to be joined to "main.f" straight from
// memory, small enough that memory stays bounded whatever the session's size.
constexpr std::size_t kMainScratchInMemory = std::size_t{20} << 20;
constexpr std::size_t kSubScratchInMemory = std::size_t{4} << 20;
// Beyond them a scratch goes to disk in blocks this large.
constexpr std::size_t kScratchBlock = std::size_t{256} << 10;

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

// Restoring works because C++ destroys local scopes in reverse order of their creation; a scope
// that outlived an inner one would put back the wrong output.
OutputScope::~OutputScope() { program_.current_ = previous_; }

ProgramText::ProgramText(OutputFile& main_f, const std::filesystem::path& folder, OutputFile* log)
    : main_f_(&main_f),
      main_scratch_(std::make_unique<ScratchFile>("main-program scratch file", folder, kMergedLineWidth,
                                                  kMainScratchInMemory, kScratchBlock, log)),
      sub_scratch_(std::make_unique<ScratchFile>("subprogram scratch file", folder, kMergedLineWidth,
                                                 kSubScratchInMemory, kScratchBlock, log)) {
  main_f.truncate(0);
}

ProgramText::ProgramText() = default;

ProgramText::~ProgramText() = default;

OutputScope ProgramText::write_to(Output output) {
  const Output previous = current_;
  current_ = output;
  // A scope cannot be copied or moved. Returned like this it is built directly in the caller's
  // variable, so its destructor runs once, at the caller's closing brace.
  return OutputScope(*this, previous);
}

void ProgramText::fail_expectation(Output output) const {
  throw std::logic_error(std::string("a section that writes to ") + output_name(output) + " was entered with " +
                         output_name(current_) + " current");
}

void ProgramText::write_pieces(std::initializer_list<std::string_view> pieces) {
  // The copy is taken before the test for "main.f", so lines_written() also works for a program
  // text that otherwise drops its lines.
  if (keep_as_written_) {
    std::string& kept = as_written_[static_cast<std::size_t>(current_)];
    for (const std::string_view piece : pieces) kept.append(piece);
    kept.push_back('\n');
  }
  if (main_f_ == nullptr) return;
  if (ScratchFile* const scratch = current_scratch()) {
    scratch->write_line(pieces);
    return;
  }
  for (const std::string_view piece : pieces) main_f_->write(piece);
  main_f_->write("\n");
}

std::string ProgramText::precision_form(std::string_view double_form) const {
  std::string text(double_form);
  if (double_precision_) return text;
  for (std::size_t pos = 0; (pos = text.find("double precision", pos)) != std::string::npos;) {
    text.replace(pos, 16, "real");
    // Steps over the "real" just put in; the text behind it has moved 12 characters to the left.
    pos += 4;
  }
  for (std::size_t pos = 0; (pos = text.find("dtdp", pos)) != std::string::npos; pos += 4) {
    text[pos] = ' ';
  }
  return text;
}

void ProgramText::append_scratch_to_main_f() {
  if (main_f_ == nullptr) return;
  // Megabytes follow: space set aside at once is written faster than space
  // found page by page.
  main_f_->reserve(main_scratch_->size() + sub_scratch_->size());
  main_scratch_->append_to(*main_f_);
  sub_scratch_->append_to(*main_f_);
}

void ProgramText::flush() {
  if (main_f_ != nullptr) main_f_->flush();
}

std::string ProgramText::contents(Output output) const {
  if (main_f_ == nullptr) return "";
  switch (output) {
    case Output::MainF: {
      // pread sees only what has reached the file, so buffered lines must be written out first. It
      // leaves the file position alone, and later writes continue where they were.
      main_f_->flush();
      std::string text(main_f_->size(), '\0');
      std::size_t read = 0;
      while (read < text.size()) {
        const ssize_t n = ::pread(main_f_->descriptor(), text.data() + read, text.size() - read,
                                  static_cast<off_t>(read));
        // One pread may return less than was asked, hence the loop. An error or an early end stops
        // it, and the text is then cut to the bytes really read.
        if (n <= 0) break;
        read += static_cast<std::size_t>(n);
      }
      text.resize(read);
      return text;
    }
    case Output::MainScratch:
      return main_scratch_->contents();
    default:
      return sub_scratch_->contents();
  }
}

}  // namespace vasko
