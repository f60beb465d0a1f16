#pragma once

#include <string>
#include <string_view>

#include "dialogue/fortran_expression.h"
#include "dialogue/prompts.h"

namespace vasko {

class ProgramText;
class Console;

// Shared by the prompts that take a FORTRAN expression.

/// Shows the expression bar and reads a 65-character answer for the prompt
/// that shows `prompt` ("NSTEPS ="); a blank answer is refused and asked
/// again when `on_blank` is kRefused. Returns false for an allowed blank
/// answer. `text` is the answer as the console holds it, valid until the
/// console reads again.
/// The answer is checked before it is taken: a fault of its form, or else
/// what `check` finds in its value, is shown as a check notice.
bool read_expression(Console& console, std::string_view prompt, Blank on_blank, std::string_view& text,
                     const ValueCheck& check = {});

/// A fault as a check notice names it: "column 12: ')' missing".
std::string notice_text(const ExpressionFault& fault);

/// "      <head>" followed by "     & <expression>" in the current output.
void write_definition(ProgramText& program, std::string_view head, std::string_view expression);

}  // namespace vasko
