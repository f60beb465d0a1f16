#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>

#include "run/run_state.h"

namespace vasko {

/// One accepted answer: exactly `width` characters, and whether all are blank.
struct Answer {
  std::string text;
  bool blank = true;
  bool nonblank_beyond_width = false;  // the line went on past the width with more than blanks
};

/// One line cut or padded to a fixed width.
struct FixedWidthLine {
  std::string text;                    // exactly the width asked for
  bool nonblank_beyond_width = false;  // the cut dropped more than blanks
};

/// Reads the next line of `in`: its first `width` characters, padded with
/// blanks, go into `line`; the rest of the line is skipped as it is read, so
/// that memory stays bounded whatever the line's length. A carriage return
/// that ends the line is dropped. Returns false at the end of the input (or
/// after a read error), when there is no line left.
bool read_fixed_width_line(std::istream& in, std::size_t width, FixedWidthLine& line);

/// Reads one answer of the given width (1..72) from the console or, after a
/// "#" line, from the replay script "vasko.in"; shows a replayed answer on
/// the console and logs every answer to "echo.out". Writes nothing into the
/// generated program. Throws RunError at the end of the console input.
Answer read_answer(RunState& state, int width);

/// Reads one console line for a "[RETURN]" pause: never replayed, never
/// logged. At the end of the console input it returns at once, as if RETURN
/// had been pressed.
void read_pause_line(RunState& state);

/// Flushes "echo.out"; a log that cannot be written ends the run with a
/// RunError naming it.
void flush_echo_log(RunState& state);

/// Flushes the console; a console that cannot be written (a closed pipe, a
/// full disk) ends the run with a RunError naming standard output.
void flush_console(RunState& state);

}  // namespace vasko
