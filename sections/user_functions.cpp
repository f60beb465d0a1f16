/*
 * Asks about functions that interpolate from a data file and writes each one as Fortran while the
 * questions are being answered. Prompts and fixed lines therefore alternate in the order the
 * Fortran needs: NWORK before the array it sizes, and FNAME, ISET and KDEG before the library call
 * that uses them.
 */
#include "sections/user_functions.h"

#include <optional>
#include <string>

#include "catalog/message_display.h"
#include "dialogue/prompts.h"
#include "dialogue/run_state.h"
#include "run/console.h"
#include "sections/program_units.h"
#include "writer/writers.h"

namespace vasko {

using enum DisplayMode;

namespace {

// Six characters, trailing blanks kept: they stand in the heading and the
// library call as typed.
std::string ask_function_name(Console& console, std::string_view letters) {
  // Repeats until a name passes the check; each answer read is either accepted or refused with its
  // reason.
  for (;;) {
    console.print(" Function name =\n");
    const Answer& answer = console.read_answer(6, "Function name =");
    const std::optional<std::string> why = function_name_refusal(answer.text, letters);
    if (!why) {
      console.accept();
      return answer.text;
    }
    console.refuse("|---- Illegal function name, re-enter in columns 1-6\n", *why);
  }
}

void write_user_function(RunState& state, const UserFunctions& f) {
  ProgramText& program = state.program;
  // Only shown, not copied: the function heading is not written yet, so copied text would land
  // ahead of it.
  show_message(state, kShown, f.name_message);
  const std::string name = ask_function_name(state.console, f.name_letters);
  program.write_line("");
  program.write_line("");
  program.write_line("      function " + name + std::string(f.arguments));
  write_implicit(program);
  show_message(state, kShownAndCopied, f.work_message);
  ask_parameter(state, "NWORK", f.min_work, kOpenHigh);
  statement(program, "dimension work(nwork)");
  statement(program, "character*40 fname");
  statement(program, program.double_precision() ? "data work(1) /0.0d0/" : "data work(1) /0.0/");
  show_message(state, kShownAndCopied, f.fname_message);
  ask_title(state, "FNAME", Blank::kRefused);
  show_message(state, kShownAndCopied, 132);
  // The default goes out first, so a blank answer to the next prompt still leaves ISET defined.
  statement(program, "ISET = 1");
  ask_expression(state, "ISET", Blank::kKeepsDefault);
  show_message(state, kShownAndCopied, 133);
  ask_integer(state, "KDEG", 1, 3);
  // The rule must not touch the user's own name.
  program.write_line("      " + name + program.precision_form(f.library_call));
  end_program_unit(program);
}

}  // namespace

void ask_user_functions(RunState& state, const UserFunctions& functions) {
  show_message(state, kShown, 128);
  if (!ask_yes_no(state.console)) return;
  // A yes to message 128 already asks for one function, so the body runs once before message 134
  // offers another.
  do {
    write_user_function(state, functions);
    show_message(state, kShown, 134);
  } while (ask_yes_no(state.console));
}

}  // namespace vasko
