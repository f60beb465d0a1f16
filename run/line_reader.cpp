#include "run/line_reader.h"

#include <istream>
#include <ostream>

#include "run/run_error.h"

namespace vasko {

namespace {

// A line edited on another system may end in a carriage return.
void drop_carriage_return(std::string& line) {
  if (!line.empty() && line.back() == '\r') line.pop_back();
}

// The first `width` characters of the line, padded with blanks.
// Room is left for the newline that read_answer appends while writing.
std::string fit(const std::string& line, int width) {
  const auto n = static_cast<std::size_t>(width);
  std::string text;
  text.reserve(n + 1);
  text.assign(n, ' ');
  line.copy(text.data(), n);
  return text;
}

// Everything typed so far must be on its way to disk, and the prompt on the
// screen, before the driver waits for a person.
std::string read_console_line(RunState& state) {
  state.console_out.flush();
  state.echo_log.flush();
  std::string line;
  if (!std::getline(state.console_in, line)) {
    throw RunError("vasko: end of input on standard input");
  }
  drop_carriage_return(line);
  return line;
}

// Next usable script line, or false when the console must take over.
bool read_script_line(RunState& state, std::string& line) {
  if (!state.script_opened) {
    state.script_opened = true;
    state.replay_script.open(state.work_dir / "vasko.in");
  }
  if (!state.replay_script.is_open() || !std::getline(state.replay_script, line)) {
    return false;
  }
  drop_carriage_return(line);
  return true;
}

}  // namespace

Answer read_answer(RunState& state, int width) {
  Answer answer;
  bool replayed = false;
  for (;;) {
    if (!state.script_active) {
      answer.text = fit(read_console_line(state), width);
      if (answer.text[0] != '#') break;
      if (width >= 2 && answer.text[1] == '@') state.gui_input = true;
      state.script_active = true;
    }
    std::string line;
    if (!read_script_line(state, line)) {
      state.script_active = false;
      continue;
    }
    answer.text = fit(line, width);
    if (answer.text[0] == '#') {
      state.script_active = false;
      continue;
    }
    replayed = true;
    break;
  }
  answer.blank = answer.text.find_first_not_of(' ') == std::string::npos;
  // The line and its newline in one write each: a replayed answer is shown
  // on the console, and every answer goes to the log.
  answer.text.push_back('\n');
  const auto size = static_cast<std::streamsize>(answer.text.size());
  if (replayed) state.console_out.write(answer.text.data(), size);
  state.echo_log.write(answer.text.data(), size);
  answer.text.pop_back();
  return answer;
}

void read_pause_line(RunState& state) { read_console_line(state); }

}  // namespace vasko
