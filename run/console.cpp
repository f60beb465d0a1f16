#include "run/console.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <istream>
#include <ostream>

#include "run/driver_environment.h"
#include "run/line_reader.h"
#include "run/output_file.h"
#include "run/run_error.h"

namespace vasko {

struct Console::Files {
  explicit Files(const std::filesystem::path& work_dir)
      : work_dir(work_dir), echo_log((work_dir / "echo.out").string()) {}

  std::filesystem::path work_dir;
  OutputFile echo_log;
  std::ifstream replay_script;
};

namespace {

[[noreturn]] void fail_to_write(const std::string& name, int error) {
  throw RunError("vasko: cannot write " + name +
                 (error != 0 ? std::string(": ") + std::strerror(error) : ""));
}

void check_echo_log(const OutputFile& log, int error) {
  if (!log.stream) fail_to_write(log.path, error);
}

void check_console(const std::ostream& out, int error) {
  if (!out) fail_to_write("standard output", error);
}

}  // namespace

Console::Console(const DriverEnvironment& env)
    : files_(new Files(env.work_dir)), in_(*env.console_in), out_(*env.console_out) {}

Console::~Console() { delete files_; }

void Console::put(std::string_view text) {
  out_.write(text.data(), static_cast<std::streamsize>(text.size()));
}

void Console::put(char c) { out_.put(c); }

void Console::put(int value) {
  char digits[16];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  put(std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

void Console::flush_echo_log() {
  errno = 0;
  files_->echo_log.stream.flush();
  check_echo_log(files_->echo_log, errno);
}

void Console::flush_console() {
  errno = 0;
  out_.flush();
  check_console(out_, errno);
}

// Everything typed so far must be on disk, and the prompt on the screen,
// before the driver waits for a person. The log goes first: should the
// console be gone, no accepted answer is lost with it. False at the end of
// the console input.
bool Console::read_console_line(std::size_t width, FixedWidthLine& line) {
  flush_echo_log();
  flush_console();
  return read_fixed_width_line(in_, width, line);
}

// The next usable script line, or false when the console must take over.
bool Console::read_script_line(std::size_t width, FixedWidthLine& line) {
  if (!script_opened_) {
    script_opened_ = true;
    files_->replay_script.open(files_->work_dir / "vasko.in");
  }
  return files_->replay_script.is_open() && read_fixed_width_line(files_->replay_script, width, line);
}

Answer Console::read_answer(int width) {
  const auto n = static_cast<std::size_t>(width);
  FixedWidthLine line;
  bool replayed = false;
  for (;;) {
    if (!script_active_) {
      if (!read_console_line(n, line)) throw RunError("vasko: end of input on standard input");
      if (line.text[0] != '#') break;
      if (width >= 2 && line.text[1] == '@') gui_input_ = true;
      script_active_ = true;
    }
    if (!read_script_line(n, line)) {
      script_active_ = false;
      continue;
    }
    if (line.text[0] == '#') {
      script_active_ = false;
      continue;
    }
    replayed = true;
    break;
  }
  Answer answer{.text = std::move(line.text), .nonblank_beyond_width = line.nonblank_beyond_width};
  answer.blank = answer.text.find_first_not_of(' ') == std::string::npos;
  // The line and its newline in one write each: a replayed answer is shown
  // on the console, and every answer goes to the log. A write that failed
  // ends the run at once rather than at the next console read.
  answer.text.push_back('\n');
  const auto size = static_cast<std::streamsize>(answer.text.size());
  errno = 0;
  if (replayed) out_.write(answer.text.data(), size);
  files_->echo_log.stream.write(answer.text.data(), size);
  check_echo_log(files_->echo_log, errno);
  check_console(out_, errno);
  answer.text.pop_back();
  return answer;
}

// At the end of the console input there is nobody to wait for and nothing
// to discard: the pause passes as if RETURN had been pressed, so that a
// complete script replays in batch. The next answer the console owes still
// ends the run.
void Console::read_pause_line() {
  FixedWidthLine line;
  read_console_line(0, line);
}

}  // namespace vasko
