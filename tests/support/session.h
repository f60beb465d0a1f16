// The session builder of the end-to-end tests: the console lines of one run,
// each answer with the width of the prompt that reads it, so that the
// console input, the replay script and the expected echo.out all follow
// from one list. As the line reader does, an answer wider than its field is
// cut to it in echo.out.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/driver_sandbox.h"
#include "tests/support/expected_text.h"

namespace vasko::testing {

/// The console lines of one run, in the order the dialogue reads them.
class Session {
 public:
  /// An answer to the yes/no prompt (3 columns).
  Session& yes_no(const std::string& answer);
  /// An answer to the integer or PARAMETER prompt (72 columns).
  Session& integer(const std::string& answer);
  /// An answer to an expression, element, coefficient or Jacobian prompt (65).
  Session& expression(const std::string& answer);
  /// Several expression answers in a row.
  Session& expressions(const std::vector<std::string>& answers);
  /// An answer to the title prompt (40).
  Session& title(const std::string& answer);
  /// A name in the parameter-name dialogue (7); "" ends it.
  Session& parameter_name(const std::string& answer);
  /// A name in the unknown-name dialogue (4).
  Session& unknown_name(const std::string& answer);
  /// A function name (6).
  Session& function_name(const std::string& answer);
  /// The lines of a FORTRAN block (72 each) and the blank line that ends it.
  Session& fortran_block(const std::vector<std::string>& lines);
  /// The console line that answers a "[RETURN]" pause: read from the
  /// console even while the script is active, and never logged.
  Session& pause(const std::string& line = "");
  /// Console lines for pauses whose place the test does not know (the long
  /// messages of the project's catalog); of use in a replay only.
  Session& spare_pauses(std::size_t count);
  /// A console line that hands the input over to the replay script ("#",
  /// or "#@" to set the GUI-input flag as well): never logged.
  Session& script_switch(const std::string& line = "#");
  /// The time-dependent branch of the problem-type dialogue, from the
  /// problem kind to the Crank-Nicolson question.
  Session& time_dependent_problem(const TimeDependentProblem& problem);
  /// Appends the lines of another session.
  Session& then(const Session& more);

  /// Everything typed on the console, pauses and switches included.
  std::string console() const;
  /// The first `count` console lines.
  std::string console(std::size_t count) const;
  /// The console lines one by one; the number of them.
  std::vector<std::string> console_lines() const;
  std::size_t console_line_count() const { return entries_.size(); }
  /// Whether console line `index` is an answer (not a pause or a switch).
  bool is_answer(std::size_t index) const { return entries_.at(index).kind == Kind::kAnswer; }
  /// The session without its first `count` console lines.
  Session after(std::size_t count) const;
  /// Answers among the first `count` console lines.
  std::size_t answers_in_first(std::size_t count) const;

  /// The answers alone, one a line: the replay script "vasko.in".
  std::string script() const;
  /// What the console reads while the script answers: `switch_line`, then
  /// one line per pause.
  std::string replay_console(const std::string& switch_line = "#") const;
  /// The expected echo.out: every answer padded to its prompt's width,
  /// without those a "#<" took back.
  std::string echo() const;
  /// The echo.out of a run whose console input ends after `count` lines.
  std::string echo_of_first(std::size_t count) const;
  /// The first `count` console lines as a session of their own.
  Session first(std::size_t count) const;

  /// The same session with console line `index` replaced by `text`, which
  /// may be of any length and content.
  Session with_console_line(std::size_t index, const std::string& text) const;

  /// The same session with slips taken back: from console line `index` on,
  /// the answers there are first typed as `slips` (one for each, of the
  /// same widths), each followed at the next prompt or pause by "#<" in
  /// reverse order, every question asked again waiting at its pauses again;
  /// then the session goes on as it was. The run's echo.out and main.f are
  /// those of the session itself. The lines at `index` must be the first
  /// lines of their questions and accepted, and the slips must not change
  /// which questions follow.
  Session with_slips(std::size_t index, const std::vector<std::string>& slips) const;
  /// Whether the slips of with_slips() can be made at console line
  /// `index`: an expression answered there and at the lines after it, each
  /// the first line of its question.
  bool takes_slips_at(std::size_t index, std::size_t count) const;
  /// The same session with "#?" typed at the prompt of the answer at
  /// console line `index`: what came before the prompt is shown again,
  /// waiting at its pauses again.
  Session with_help_again(std::size_t index) const;

 private:
  enum class Kind { kAnswer, kPause, kSwitch };
  // The pauses between the answer at `index` and the answer before it.
  std::vector<std::size_t> pauses_before(std::size_t index) const;
  struct Entry {
    Kind kind;
    std::string text;
    std::size_t width;  // of an answer
  };
  Session& add(const std::string& text, std::size_t width);
  std::vector<Entry> entries_;
};

/// One row of a generator's Jacobian table, as the dialogue asks it for every
/// equation i and every unknown j: the quantity differentiated, the suffix
/// after the unknown's name, and the guard's test values, factor*i+offset
/// and factor*j+offset.
struct JacobianRow {
  std::string name;    // "F", "GB"
  std::string suffix;  // "", "x", "y", ...
  int i_factor = 1;
  int i_offset = 0;
  int j_factor = 1;
  int j_offset = 0;
};

/// The Jacobian entries of a table for the unknowns named (their number is
/// NEQN), equation by equation (outer), unknown by unknown, row by row, with
/// the answers given by entry ("F1.Ux" -> "1.0"); the other entries keep
/// their defaults.
struct JacobianTable {
  std::vector<JacobianRow> rows;
  std::vector<std::string> unknowns;
  std::string target;  // "yd8z", "gd8z"
  std::vector<std::pair<std::string, std::string>> answers = {};

  /// The answers in the order they are asked.
  Session session() const;
  /// The guarded entries; `asked` false writes every one as a model.
  Lines expected(bool asked = true) const;
  /// The questions in the order they are asked.
  Lines questions() const;
};

/// The sessions one after the other.
Session joined(std::initializer_list<const Session*> parts);

/// Runs the built driver with the session typed on the console.
DriverRun run_typed(const DriverSandbox& sandbox, const Session& session);
/// Writes the session's answers as "vasko.in" and runs the built driver
/// with only the switch line and the pause lines on the console.
DriverRun run_replayed(const DriverSandbox& sandbox, const Session& session,
                       const std::string& switch_line = "#");

/// A complete program (see expect_complete_program) and exactly the
/// session's answers in echo.out.
void expect_complete_run(const DriverSandbox& sandbox, const DriverRun& run, const Session& session);

/// The session typed on the console, with what every complete run must
/// leave (expect_complete_run) checked.
DriverRun run_complete(const DriverSandbox& sandbox, const Session& session);

}  // namespace vasko::testing
