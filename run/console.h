#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>

namespace vasko {

struct DriverEnvironment;
struct FixedWidthLine;

/// One accepted answer: exactly the width asked for, and whether all of it
/// is blank.
struct Answer {
  std::string text;
  bool blank = true;
  bool nonblank_beyond_width = false;  ///< the line went on past the width with more than blanks
};

/// The console of a run and what replaces or records it: answers come from
/// the console or, after a "#" line, from the replay script "vasko.in";
/// every accepted answer is logged to "echo.out". Everything the dialogue
/// shows goes through print.
class Console {
 public:
  /// On the environment's console streams; creates (or empties) "echo.out"
  /// in its working directory, a RunError naming it when that fails.
  /// "vasko.in" is opened only when a "#" first asks for it.
  explicit Console(const DriverEnvironment& env);
  ~Console();
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  /// Appends the pieces, in order, to the console output: texts, single
  /// characters and integers (in decimal).
  template <typename... Pieces>
  void print(const Pieces&... pieces) {
    (put(pieces), ...);
  }

  /// Reads one answer of the given width (1..72) from the console or the
  /// replay script; shows a replayed answer and logs every answer. A console
  /// line beginning with "#@" sets the GUI-input flag. Throws RunError at
  /// the end of the console input or when a write fails.
  Answer read_answer(int width);

  /// Reads one console line for a "[RETURN]" pause: never replayed, never
  /// logged. At the end of the console input it returns at once, as if
  /// RETURN had been pressed.
  void read_pause_line();

  /// Flushes "echo.out"; a RunError naming it when it cannot be written.
  void flush_echo_log();

  /// Flushes the console output; a RunError naming standard output when it
  /// cannot be written (a closed pipe, a full disk).
  void flush_console();

  /// Whether a front end feeds the answers: some console line began with
  /// "#@". Never reset.
  bool gui_input() const { return gui_input_; }

  /// Whether the next answer is taken from the replay script.
  bool replaying() const { return script_active_; }

  /// Screen lines of one message between two "[RETURN]" pauses: 22.
  int page_length() const { return page_length_; }
  /// Another page length, for tests of the paging.
  void set_page_length(int lines) { page_length_ = lines; }

 private:
  void put(std::string_view text);
  void put(char c);
  void put(int value);
  bool read_console_line(std::size_t width, FixedWidthLine& line);
  bool read_script_line(std::size_t width, FixedWidthLine& line);

  struct Files;
  Files* files_;  // owned: echo.out and vasko.in, kept out of this header
  std::istream& in_;
  std::ostream& out_;
  bool script_active_ = false;
  bool script_opened_ = false;
  bool gui_input_ = false;
  int page_length_ = 22;
};

}  // namespace vasko
