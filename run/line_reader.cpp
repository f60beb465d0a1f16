#include "run/line_reader.h"

#include <cerrno>
#include <cstring>
#include <istream>
#include <ostream>

#include "run/run_error.h"

namespace vasko {

namespace {

[[noreturn]] void fail_to_write(const std::string& name, int error) {
  throw RunError("vasko: cannot write " + name +
                 (error != 0 ? std::string(": ") + std::strerror(error) : ""));
}

void check_echo_log(const RunState& state, int error) {
  if (!state.echo_log) fail_to_write((state.work_dir / "echo.out").string(), error);
}

void check_console(const RunState& state, int error) {
  if (!state.console_out) fail_to_write("standard output", error);
}

// Everything typed so far must be on disk, and the prompt on the screen,
// before the driver waits for a person. The log goes first: should the
// console be gone, no accepted answer is lost with it. False at the end of
// the console input.
bool read_console_line(RunState& state, std::size_t width, FixedWidthLine& line) {
  flush_echo_log(state);
  flush_console(state);
  return read_fixed_width_line(state.console_in, width, line);
}

// Next usable script line, or false when the console must take over.
bool read_script_line(RunState& state, std::size_t width, FixedWidthLine& line) {
  if (!state.script_opened) {
    state.script_opened = true;
    state.replay_script.open(state.work_dir / "vasko.in");
  }
  return state.replay_script.is_open() && read_fixed_width_line(state.replay_script, width, line);
}

// The rest of a line beyond its width, read in blocks and only looked at:
// whether it holds more than blanks. A carriage return at the very end of
// the line is its line end, not text.
bool skip_rest_of_line(std::istream& in) {
  char block[4096];
  bool nonblank = false;
  bool carriage_return_pending = false;
  for (;;) {
    in.getline(block, sizeof block);
    auto count = static_cast<std::size_t>(in.gcount());
    const bool block_full = in.fail() && !in.eof() && !in.bad();
    if (!block_full && !in.eof() && count > 0) --count;  // the newline
    for (std::size_t i = 0; i < count && !nonblank; ++i) {
      nonblank = carriage_return_pending || (block[i] != ' ' && block[i] != '\r');
      carriage_return_pending = block[i] == '\r';
    }
    if (!block_full) break;
    in.clear(in.rdstate() & ~std::ios::failbit);
  }
  if (in.eof()) in.clear(std::ios::eofbit);  // the line itself was read
  return nonblank;
}

}  // namespace

bool read_fixed_width_line(std::istream& in, std::size_t width, FixedWidthLine& line) {
  line.text.reserve(width + 1);  // room for the newline read_answer appends
  line.text.assign(width, ' ');
  line.nonblank_beyond_width = false;
  if (!in.good()) return false;
  // getline stores at most `width` characters and a terminating NUL, which
  // lands on the string's own terminator when the line fills the width.
  in.getline(line.text.data(), static_cast<std::streamsize>(width + 1));
  if (in.bad() || (in.eof() && in.gcount() == 0)) {
    line.text.assign(width, ' ');
    return false;
  }
  const bool longer = in.fail() && !in.eof();
  auto kept = static_cast<std::size_t>(in.gcount());
  if (!longer && !in.eof()) --kept;  // the newline
  if (kept < width) line.text[kept] = ' ';
  if (longer) {
    in.clear(in.rdstate() & ~std::ios::failbit);
    line.nonblank_beyond_width = skip_rest_of_line(in);
  } else if (kept > 0 && line.text[kept - 1] == '\r') {
    line.text[kept - 1] = ' ';
  }
  return !in.bad();
}

void flush_echo_log(RunState& state) {
  errno = 0;
  state.echo_log.flush();
  check_echo_log(state, errno);
}

void flush_console(RunState& state) {
  errno = 0;
  state.console_out.flush();
  check_console(state, errno);
}

Answer read_answer(RunState& state, int width) {
  const auto n = static_cast<std::size_t>(width);
  FixedWidthLine line;
  bool replayed = false;
  for (;;) {
    if (!state.script_active) {
      if (!read_console_line(state, n, line)) throw RunError("vasko: end of input on standard input");
      if (line.text[0] != '#') break;
      if (width >= 2 && line.text[1] == '@') state.gui_input = true;
      state.script_active = true;
    }
    if (!read_script_line(state, n, line)) {
      state.script_active = false;
      continue;
    }
    if (line.text[0] == '#') {
      state.script_active = false;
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
  if (replayed) state.console_out.write(answer.text.data(), size);
  state.echo_log.write(answer.text.data(), size);
  check_echo_log(state, errno);
  check_console(state, errno);
  answer.text.pop_back();
  return answer;
}

// At the end of the console input there is nobody to wait for and nothing
// to discard: the pause passes as if RETURN had been pressed, so that a
// complete script replays in batch. The next answer the console owes still
// ends the run.
void read_pause_line(RunState& state) {
  FixedWidthLine line;
  read_console_line(state, 0, line);
}

}  // namespace vasko
