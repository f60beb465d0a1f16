#pragma once

#include <charconv>
#include <cstddef>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "run/line_reader.h"
#include "run/output_file.h"
#include "run/script_file.h"
#include "run/text_buffer.h"

namespace vasko {

/// One accepted line, read in place: exactly `width` characters, and
/// whether all are blank.
struct Answer : FixedWidthLine {
  bool blank = true;
};

/// Thrown by a read when the user types "#<": the dialogue is to be run
/// again on the answers of its first `kept_questions` questions, and the
/// question after them asked again.
struct TakeBack {
  std::size_t kept_questions = 0;
};

/// Told about every line a replay reads, for a replay that explains itself
/// (and one that draws what the answers define).
class ReplayObserver {
 public:
  virtual ~ReplayObserver() = default;
  /// The first line of a help text shown on the console.
  virtual void help_text(std::string_view first_line) = 0;
  /// Script line `line_number` read for the prompt that shows `prompt`.
  virtual void line_read(std::size_t line_number, std::string_view prompt, std::string_view answer) = 0;
  /// The prompt refused the line just read; `reason` says why ("" when the
  /// prompt gives no reason beyond `refusal`).
  virtual void refused(std::string_view refusal, std::string_view reason) = 0;
  /// The prompt took the line just read as its answer.
  virtual void accepted() = 0;
  /// A check flagged the line just read, with `fault` ("column 12: ')'
  /// missing").
  virtual void notice(std::string_view fault) = 0;
  /// Script line `line_number` is "#": it hands the answers to the console.
  virtual void handed_to_console(std::size_t line_number) = 0;
};

/// Thrown when a replay without console input has no line left for the
/// prompt that shows `prompt`.
struct ReplayEnded {
  std::size_t lines = 0;
  std::string prompt;
};

/// The console and the replay: what the user reads, where every answer
/// comes from (the keyboard, the replay script "vasko.in", or for a replay
/// that takes answers back the log itself), and the log "echo.out" of every
/// answer. Everything shown passes through one buffer, written out before
/// the console is waited for and whenever it is full.
///
/// Answers are read question by question: a prompt reads lines until one
/// is acceptable, reporting each refusal through refuse() and the answer it
/// takes through accept(). Typed at a prompt or a pause, "#<" takes the
/// last accepted question back (the read throws TakeBack; the caller runs
/// the dialogue again after rerun()), and "#?" shows again what was shown
/// before the prompt.
class Console {
 public:
  /// An ordinary run: console streams, the log, and the folder of
  /// "vasko.in".
  Console(std::istream& in, std::ostream& out, OutputFile& echo_log, std::filesystem::path work_dir);
  /// A replay of `script` with no console at all: nothing is shown, nothing
  /// logged, every pause passes; `observer` hears of every line.
  Console(const std::filesystem::path& script, ReplayObserver& observer);
  ~Console();
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  // ---- What the console shows ------------------------------------------------

  /// Shows text (several pieces: texts, characters, integers).
  template <typename... Pieces>
  void print(const Pieces&... pieces) {
    (print_piece(pieces), ...);
  }
  /// A line of the driver's own beyond the dialogue ("|---- ..."): shown at
  /// once, and not shown again by "#?".
  void say(std::string_view line);
  /// Marks the start of a help text whose first shown line is `first_line`.
  void help_text(std::string_view first_line);

  // ---- Answers -------------------------------------------------------------------

  /// Reads one line of `width` characters (1..72) for the prompt that shows
  /// `prompt`: from the console, or after a "#" from "vasko.in", which is
  /// shown as it is read; logs it. Throws RunError at the end of the console
  /// input, TakeBack on "#<".
  const Answer& read_answer(int width, std::string_view prompt = {});
  /// The prompt refused the line just read: shows `refusal` (one or more
  /// lines, with their newlines) and, when given, `reason` as one more line.
  void refuse(std::string_view refusal, std::string_view reason = {});
  /// The prompt took the line just read as its answer.
  void accept();
  /// A check flagged the line just read (before the prompt takes it):
  /// `fault` ("column 12: ')' missing") is shown at once as one line that
  /// also says how to answer again.
  void notice(std::string_view fault);
  /// The "[RETURN]" pause: waits for one console line, which is neither
  /// replayed nor logged (at the end of the console input it passes). Throws
  /// TakeBack on "#<".
  void pause();

  /// Whether a console line began with "#@": a front end feeds the answers.
  bool gui_input() const { return gui_input_; }

  /// Screen lines of one message between two "[RETURN]" pauses (22).
  int page_length() const { return page_length_; }
  void set_page_length(int lines) { page_length_ = lines; }

  /// Whether the next answer is taken from the replay script.
  bool replaying() const { return script_active_; }

  /// Lines of the replay script read so far.
  std::size_t script_lines_read() const { return script_ ? script_->lines_read() : 0; }

  // ---- Going back ------------------------------------------------------------------

  /// Prepares the dialogue's next run after a TakeBack: its first
  /// `kept_questions` questions are answered silently from the log, which
  /// then loses everything after them, and the next question is asked again
  /// at the console with what was shown before it.
  void rerun(const TakeBack& take_back);
  /// Whether the dialogue is being run again silently.
  bool rerunning() const { return rerun_ != nullptr; }

  // ---- The end ---------------------------------------------------------------------

  /// Writes out the log and the console; throws RunError when either fails.
  void flush();

 private:
  void print_piece(std::string_view text);
  void print_piece(const char* text) { print_piece(std::string_view(text)); }
  void print_piece(const std::string& text) { print_piece(std::string_view(text)); }
  void print_piece(char c) { print_piece(std::string_view(&c, 1)); }
  template <typename Integer>
    requires std::is_integral_v<Integer>
  void print_piece(Integer value) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    print_piece(std::string_view(digits, static_cast<std::size_t>(end - digits)));
  }

  enum class Sync { kNow, kLater };
  void write_console(std::string_view text);
  void write_console_line(std::string_view line);
  void write_shown(Sync sync);
  void flush_console();
  bool read_console_line(std::size_t width, FixedWidthLine& line);
  bool read_script_line(std::size_t width, FixedWidthLine& line);
  bool script_unavailable(std::size_t width, FixedWidthLine& line);
  void open_script();
  void end_of_script();
  void take_back();
  void show_again();
  void finish_rerun();
  void start_since_answer();
  std::string_view since_answer() const;
  void set_since_answer_apart();
  const Answer& answered(bool replayed);

  std::istream* in_ = nullptr;
  std::ostream* out_ = nullptr;
  OutputFile* echo_log_ = nullptr;
  std::filesystem::path work_dir_;
  ReplayObserver* observer_ = nullptr;

  TextBuffer shown_;  // console text not yet written out

  // What was shown since the last answer, up to the next question's first
  // read: "#?" and a question asked again show it again, waiting at its
  // pauses again. Nearly always it is still in `shown_`, from
  // `since_answer_at_` (to `since_answer_end_` once the question is read):
  // it is copied apart only before `shown_` is written out or gets other
  // text, and while the console is not written.
  static constexpr std::size_t kApart = std::string_view::npos;
  TextBuffer since_answer_;
  std::size_t since_answer_at_ = kApart;  // kApart: in `since_answer_`
  std::size_t since_answer_end_ = 0;
  std::vector<std::size_t> pauses_since_answer_;  // offsets just past each pause line
  bool keeping_since_answer_ = true;

  // The replay script.
  std::unique_ptr<ScriptFile> script_;
  bool script_opened_ = false;
  bool script_active_ = false;
  bool script_ended_ = false;
  std::string script_problem_;  // why it cannot be opened

  // Questions.
  std::size_t accepted_ = 0;
  bool question_open_ = false;
  bool gui_input_ = false;
  std::optional<std::size_t> gui_from_question_;
  int page_length_ = 22;  // where "#@" was typed

  std::unique_ptr<ScriptFile> rerun_;  // the log read back
  std::size_t rerun_kept_ = 0;

  Answer answer_;  // every answer is read into it
};

}  // namespace vasko
