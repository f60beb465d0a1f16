#include "sections/closing.h"

#include "catalog/message_display.h"
#include "dialogue/prompts.h"
#include "sections/program_units.h"
#include "writer/writers.h"

namespace vasko {

using enum DisplayMode;

void offer_user_block(RunState& state) {
  state.program.expect(Output::SubScratch);
  show_message(state, kShown, 61);
  if (ask_yes_no(state.console)) ask_fortran_block(state, 0, " ");
}

void finish_program(RunState& state, int loop_label) {
  show_message(state, kShown, 411);
  {
    const OutputScope main_program = state.program.write_to(Output::MainScratch);
    write_continue_line(state.program, loop_label);
    statement(state.program, "call endgks");
    statement(state.program, "stop");
    statement(state.program, "end");
  }
  {
    const OutputScope main_f = state.program.write_to(Output::MainF);
    write_parameter_common(state.program, state.answers.parameters);
  }
  state.program.append_scratch_to_main_f();
}

}  // namespace vasko
