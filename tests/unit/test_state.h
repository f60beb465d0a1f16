#pragma once

// A run state on string streams in a fresh working directory, and the few
// text helpers the unit tests share.

#include <stdlib.h>
#include <sys/resource.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/catalog.h"
#include "dialogue/run_state.h"
#include "run/session_files.h"
#include "dialogue/run_state.h"
#include "run/driver_environment.h"
#include "run/run_error.h"

namespace vasko::unit {

// The text cut or padded with blanks to `width` characters.
inline std::string pad(std::string_view text, std::size_t width) {
  std::string out(text.substr(0, std::min(text.size(), width)));
  out.resize(width, ' ');
  return out;
}

// Lines without their newlines. A last line that lacks its newline is
// flagged, so that a missing line end shows up as a difference.
inline std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(text.substr(start, end - start));
  }
  if (start < text.size()) lines.push_back(text.substr(start) + "<no newline>");
  return lines;
}

inline std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline Catalog catalog_from(const std::string& text) {
  std::istringstream in(text);
  return load_catalog(in, "test catalog");
}

// One catalog line: number in columns 1-4, variant letter, text.
inline std::string catalog_line(int number, char variant, std::string_view text) {
  std::string n = std::to_string(number);
  return std::string(4 - n.size(), ' ') + n + variant + std::string(text) + "\n";
}

// A text made as it is read: `head`, then `length` copies of `filler`,
// then `tail`. A line of hundreds of megabytes costs no memory here, so any
// growth is the reader's.
class LongLineSource : public std::streambuf {
 public:
  LongLineSource(std::string head, char filler, std::size_t length, std::string tail)
      : head_(std::move(head)), tail_(std::move(tail)), filler_(kBlock, filler), left_(length) {}

 protected:
  int_type underflow() override {
    for (;;) {
      switch (stage_++) {
        case 0:
          if (!head_.empty()) return serve(head_, head_.size());
          break;
        case 1:
          if (left_ > 0) {
            --stage_;  // the filler again until it is used up
            const std::size_t size = std::min(left_, kBlock);
            left_ -= size;
            return serve(filler_, size);
          }
          break;
        case 2:
          if (!tail_.empty()) return serve(tail_, tail_.size());
          break;
        default:
          stage_ = 3;
          return traits_type::eof();
      }
    }
  }

 private:
  static constexpr std::size_t kBlock = 1 << 16;
  std::string head_;
  std::string tail_;
  std::string filler_;
  std::size_t left_;
  int stage_ = 0;  // 0 head, 1 filler, 2 tail, 3 end

  int_type serve(std::string& part, std::size_t size) {
    setg(part.data(), part.data(), part.data() + size);
    return traits_type::to_int_type(*gptr());
  }
};

// The report of the RunError that `action` ends with, "" when it ends well.
inline std::string run_error_of(const std::function<void()>& action) {
  try {
    action();
  } catch (const RunError& error) {
    return error.what();
  }
  return "";
}

// The process's peak resident memory so far.
inline long peak_memory_kib() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// A run's parts on string streams in a fresh working directory: the
// console, "echo.out" and "main.f" as the driver creates them, the program
// text with every line also kept as written (before the scratch outputs pad
// it), a catalog the test may replace, and the record over them.
class TestState {
 public:
  explicit TestState(const std::string& console_input = "") : in_(console_input) {
    std::string dir = (std::filesystem::temp_directory_path() / "vasko-unit-XXXXXX").string();
    if (mkdtemp(dir.data()) == nullptr) throw std::runtime_error("cannot create " + dir);
    dir_ = dir;
    files_ = create_session_files(dir_);
    console_ = std::make_unique<Console>(in_, out_, *files_.echo_log, dir_);
    program_ = std::make_unique<ProgramText>(*files_.program, dir_, files_.echo_log.get());
    program_->keep_lines_as_written();
    state_ = std::make_unique<RunState>(*console_, catalog_, *program_);
  }
  ~TestState() {
    state_.reset();
    program_.reset();
    console_.reset();
    files_ = {};
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  TestState(const TestState&) = delete;
  TestState& operator=(const TestState&) = delete;

  RunState& state() { return *state_; }
  ProgramText& program() { return *program_; }
  Catalog& catalog() { return catalog_; }
  // The console input, whose buffer a test may replace.
  std::istream& console_input() { return in_; }
  const std::filesystem::path& dir() const { return dir_; }

  void write_script(const std::string& text) const {
    std::ofstream(dir_ / "vasko.in", std::ios::binary) << text;
  }

  std::vector<std::string> console() {
    console_->flush();
    return split_lines(out_.str());
  }
  std::vector<std::string> echo() {
    console_->flush();
    return split_lines(read_file(dir_ / "echo.out"));
  }
  std::vector<std::string> main_f() const { return split_lines(program_->lines_written(Output::MainF)); }
  std::vector<std::string> main_scratch() const { return split_lines(program_->lines_written(Output::MainScratch)); }
  std::vector<std::string> sub_scratch() const { return split_lines(program_->lines_written(Output::SubScratch)); }
  // "main.f" as the file holds it (after a merge: every line of the scratch
  // outputs padded).
  std::vector<std::string> main_f_file() const { return split_lines(program_->contents(Output::MainF)); }

 private:
  std::istringstream in_;
  std::ostringstream out_;
  std::filesystem::path dir_;
  SessionFiles files_;
  std::unique_ptr<Console> console_;
  Catalog catalog_;
  std::unique_ptr<ProgramText> program_;
  std::unique_ptr<RunState> state_;
};

}  // namespace vasko::unit
