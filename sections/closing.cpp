/*
 * Ends the dialogue by taking the user's own subprograms, then completing the main program and
 * assembling "main.f". offer_user_block has to run first, because finish_program appends the
 * scratch outputs as they stand.
 */
#include "sections/closing.h"

#include "catalog/message_display.h"
#include "dialogue/prompts.h"
#include "dialogue/run_state.h"
#include "sections/program_units.h"
#include "writer/writers.h"

namespace vasko {

using enum DisplayMode;

void offer_user_block(RunState& state) {
  state.program.expect(Output::SubScratch);
  show_message(state, kShown, 61);
  if (ask_yes_no(state.console)) ask_fortran_block(state, BlockOffer::kWithoutAsking, " ");
}

void finish_program(RunState& state, int loop_label) {
  ProgramText& program = state.program;
  show_message(state, kShown, 411);
  {
    const OutputScope main_program = program.write_to(Output::MainScratch);
    write_continue_line(program, loop_label);
    statement(program, "call endgks");
    statement(program, "stop");
    statement(program, "end");
  }
  {
    // This line must reach "main.f" before the append, so that it precedes the main program's
    // statements.
    const OutputScope main_f = program.write_to(Output::MainF);
    write_parameter_common(program, state.answers.parameters);
  }
  program.append_scratch_to_main_f();
}

}  // namespace vasko
