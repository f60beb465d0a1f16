#include "run/console.h"

#include <cerrno>
#include <cstring>
#include <istream>
#include <ostream>

#include "run/line_reader.h"
#include "run/run_error.h"

namespace vasko {

namespace {

constexpr std::size_t kShownBuffer = 1 << 16;
// A pause reads this much of its line: enough to tell a command from
// anything else typed there.
constexpr std::size_t kPauseWidth = 72;

const std::string& pause_line() {
  static const std::string line = std::string(70, ' ') + "[RETURN]\n";
  return line;
}

// "#<" or "#?", with nothing but blanks after it.
bool is_command(const FixedWidthLine& line, char second) {
  return line.text.size() >= 2 && line.text[0] == '#' && line.text[1] == second &&
         line.text.find_first_not_of(' ', 2) == std::string::npos && !line.nonblank_beyond_width;
}

}  // namespace

Console::Console(std::istream& in, std::ostream& out, OutputFile& echo_log, std::filesystem::path work_dir)
    : in_(&in), out_(&out), echo_log_(&echo_log), work_dir_(std::move(work_dir)) {
  shown_.reserve(kShownBuffer + pause_line().size());
}

Console::Console(const std::filesystem::path& script, ReplayObserver& observer) : observer_(&observer) {
  script_ = std::make_unique<ScriptFile>(script, nullptr);
  if (script_->state() == ScriptFile::State::kCannotOpen) {
    throw RunError("vasko: cannot open " + script.string() + ": " + script_->problem());
  }
  if (script_->state() == ScriptFile::State::kNotAFileOrPipe) {
    throw RunError("vasko: " + script.string() + " is neither a regular file nor a pipe");
  }
  script_->wait_for_writer();
  script_opened_ = true;
  script_active_ = true;
}

Console::~Console() = default;

// ---- What the console shows ------------------------------------------------------

void Console::print_piece(std::string_view text) {
  if (observer_ != nullptr) return;
  if (keeping_since_answer_ && since_answer_at_ == kApart) since_answer_.append(text);
  if (rerun_ || out_ == nullptr) return;
  write_console(text);
}

// What was shown since the last answer starts here.
void Console::start_since_answer() {
  since_answer_.clear();
  pauses_since_answer_.clear();
  keeping_since_answer_ = true;
  since_answer_at_ = rerun_ || out_ == nullptr ? kApart : shown_.size();
}

std::string_view Console::since_answer() const {
  if (since_answer_at_ == kApart) return since_answer_.view();
  const std::size_t end = keeping_since_answer_ ? shown_.size() : since_answer_end_;
  return shown_.view().substr(since_answer_at_, end - since_answer_at_);
}

void Console::set_since_answer_apart() {
  if (since_answer_at_ == kApart) return;
  since_answer_.append(since_answer());
  since_answer_at_ = kApart;
}

void Console::write_console(std::string_view text) {
  if (out_ == nullptr) return;
  shown_.append(text);
  if (shown_.size() >= kShownBuffer) write_shown(Sync::kLater);
}

void Console::write_console_line(std::string_view line) {
  if (out_ == nullptr) return;
  shown_.append_line(line);
  if (shown_.size() >= kShownBuffer) write_shown(Sync::kLater);
}

void Console::flush_console() { write_shown(Sync::kNow); }

// A full buffer is handed on in one large write; the console stream itself
// is flushed only when someone is about to be waited for.
void Console::write_shown(Sync sync) {
  if (out_ == nullptr) return;
  set_since_answer_apart();
  errno = 0;
  if (!shown_.empty()) out_->write(shown_.view().data(), static_cast<std::streamsize>(shown_.size()));
  if (sync == Sync::kNow) out_->flush();
  shown_.clear();
  if (!*out_) {
    const int error = errno;
    throw RunError("vasko: cannot write standard output" + (error != 0 ? std::string(": ") + std::strerror(error) : ""));
  }
}

void Console::say(std::string_view line) {
  if (rerun_ || out_ == nullptr) return;
  // Not shown again by "#?": it must not join what is.
  if (keeping_since_answer_) set_since_answer_apart();
  write_console_line(line);
}

void Console::help_text(std::string_view first_line) {
  if (observer_ != nullptr) observer_->help_text(first_line);
}

void Console::notice(std::string_view fault) {
  if (rerun_) return;
  if (observer_ != nullptr) {
    observer_->notice(fault);
    return;
  }
  say("|---- Check: " + std::string(fault) + "; #< answers again");
}

// Everything accepted must be on disk, and the prompt on the screen, before
// the driver waits for a person or a pipe. The log goes first: should the
// console be gone, no accepted answer is lost with it.
void Console::flush() {
  if (echo_log_ != nullptr) echo_log_->flush();
  flush_console();
}

// ---- Answers ---------------------------------------------------------------------

bool Console::read_console_line(std::size_t width, FixedWidthLine& line) {
  flush();
  return read_fixed_width_line(*in_, width, line);
}

void Console::open_script() {
  script_opened_ = true;
  script_ = std::make_unique<ScriptFile>(work_dir_ / "vasko.in", [this] { flush(); });
  switch (script_->state()) {
    case ScriptFile::State::kReady:
      return;
    case ScriptFile::State::kAwaitingWriter:
      say("|---- vasko.in is a pipe: waiting for the program that writes to it");
      script_->wait_for_writer();
      return;
    case ScriptFile::State::kCannotOpen:
      script_problem_ = script_->problem();
      script_.reset();
      return;
    case ScriptFile::State::kNotAFileOrPipe:
      throw RunError("vasko: " + (work_dir_ / "vasko.in").string() + " is neither a regular file nor a pipe");
  }
}

void Console::end_of_script() {
  script_ended_ = true;
  say("|---- vasko.in ended after " + std::to_string(script_->lines_read()) +
      " lines; the answers now come from the console");
}

// Kept small, the usual path of a replay (the script open and not at its
// end) is a test or two in read_answer itself.
bool Console::read_script_line(std::size_t width, FixedWidthLine& line) {
  if (!script_ || script_ended_) return script_unavailable(width, line);
  if (!script_->read_line(width, line)) {
    end_of_script();
    return false;
  }
  return true;
}

// read_script_line where the script is still to be opened, cannot be, or
// has ended.
bool Console::script_unavailable(std::size_t width, FixedWidthLine& line) {
  if (!script_opened_) {
    open_script();
    if (script_) return read_script_line(width, line);
  }
  if (!script_) {
    say("|---- vasko.in cannot be opened (" + script_problem_ + "); the answer is awaited at the console");
    return false;
  }
  say("|---- vasko.in has no more lines (it ended after " + std::to_string(script_->lines_read()) +
      "); the answer is awaited at the console");
  return false;
}

const Answer& Console::answered(bool replayed) {
  answer_.blank = answer_.typed == 0;
  if (replayed) write_console_line(answer_.text);
  if (echo_log_ != nullptr && !rerun_) echo_log_->write_line(answer_.text);
  return answer_;
}

const Answer& Console::read_answer(int width, std::string_view prompt) {
  const auto n = static_cast<std::size_t>(width);
  if (!question_open_) {
    question_open_ = true;
    since_answer_end_ = shown_.size();
    keeping_since_answer_ = false;
    if (rerun_ && gui_from_question_ == accepted_) gui_input_ = true;
    if (rerun_ && accepted_ == rerun_kept_) finish_rerun();
  }
  if (rerun_) {
    if (!rerun_->read_line(n, answer_)) {
      throw RunError("vasko: " + echo_log_->name() + " changed while answers were taken back");
    }
    return answered(false);
  }
  if (observer_ != nullptr) {
    for (;;) {
      if (!script_->read_line(n, answer_)) throw ReplayEnded{script_->lines_read(), std::string(prompt)};
      if (answer_.text[0] != '#') break;
      observer_->handed_to_console(script_->lines_read());
    }
    observer_->line_read(script_->lines_read(), prompt, answer_.text);
    return answered(false);
  }
  for (;;) {
    if (!script_active_) {
      if (!read_console_line(n, answer_)) throw RunError("vasko: end of input on standard input");
      if (answer_.text[0] != '#') return answered(false);
      if (is_command(answer_, '<')) {
        take_back();
        continue;
      }
      if (is_command(answer_, '?')) {
        show_again();
        continue;
      }
      if (n >= 2 && answer_.text[1] == '@' && !gui_input_) {
        gui_input_ = true;
        gui_from_question_ = accepted_;
      }
      script_active_ = true;
    }
    if (!read_script_line(n, answer_)) {
      script_active_ = false;
      continue;
    }
    if (answer_.text[0] == '#') {
      const std::size_t at = script_->lines_read();
      say("|---- Line " + std::to_string(at) + " of vasko.in hands the answers to the console; # goes on with line " +
          std::to_string(at + 1));
      script_active_ = false;
      continue;
    }
    return answered(true);
  }
}

void Console::refuse(std::string_view refusal, std::string_view reason) {
  if (observer_ != nullptr) observer_->refused(refusal, reason);
  print(refusal);
  if (!reason.empty()) print("|---- ", reason, "\n");
}

void Console::accept() {
  ++accepted_;
  question_open_ = false;
  start_since_answer();
  if (observer_ != nullptr) observer_->accepted();
}

void Console::pause() {
  print(pause_line());
  if (keeping_since_answer_) pauses_since_answer_.push_back(since_answer().size());
  if (rerun_ || observer_ != nullptr) return;
  FixedWidthLine line;
  while (read_console_line(kPauseWidth, line)) {
    if (!is_command(line, '<')) return;
    take_back();
  }
}

// ---- Going back --------------------------------------------------------------------

void Console::take_back() {
  if (accepted_ == 0) {
    say("|---- Nothing to take back: this is the first question");
    return;
  }
  throw TakeBack{accepted_ - 1};
}

// What was shown before the pending question, shown again, waiting at its
// pauses as it did the first time.
void Console::show_again() {
  set_since_answer_apart();  // it is written into `shown_` itself
  std::size_t from = 0;
  FixedWidthLine line;
  for (const std::size_t to : pauses_since_answer_) {
    write_console(since_answer_.view().substr(from, to - from));
    from = to;
    while (read_console_line(kPauseWidth, line) && is_command(line, '<')) take_back();
  }
  write_console(since_answer_.view().substr(from));
}

void Console::rerun(const TakeBack& take_back) {
  echo_log_->flush();
  rerun_ = std::make_unique<ScriptFile>(echo_log_->descriptor(), echo_log_->size());
  rerun_kept_ = take_back.kept_questions;
  accepted_ = 0;
  question_open_ = false;
  start_since_answer();
  // A "#@" typed at the question taken back, or later, is taken back too.
  if (gui_from_question_ && *gui_from_question_ >= rerun_kept_) gui_from_question_.reset();
  gui_input_ = false;
  script_active_ = false;
}

void Console::finish_rerun() {
  echo_log_->truncate(rerun_->bytes_read());
  rerun_.reset();
  show_again();
}

}  // namespace vasko
