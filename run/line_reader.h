#pragma once

#include <string>

#include "run/run_state.h"

namespace vasko {

/// One accepted answer: exactly `width` characters, and whether all are blank.
struct Answer {
  std::string text;
  bool blank = true;
};

/// Reads one answer of the given width (1..72) from the console or, after a
/// "#" line, from the replay script "vasko.in"; shows a replayed answer on
/// the console and logs every answer to "echo.out". Writes nothing into the
/// generated program. Throws RunError at the end of the console input.
Answer read_answer(RunState& state, int width);

/// Reads one console line for a "[RETURN]" pause: never replayed, never
/// logged. Throws RunError at the end of the console input.
void read_pause_line(RunState& state);

}  // namespace vasko
