/*
 * Conducts the first dialogue of a run and writes the start of the generated program. The opening
 * and the NEQN parameter go to "main.f", while the problem loop and the names go to the
 * main-program scratch output. Later sections depend on what is settled here: the precision, the
 * FORTRAN-block level, the problem-loop label and the number of equations.
 */
#include "sections/opening.h"

#include "catalog/message_display.h"
#include "dialogue/prompts.h"
#include "dialogue/run_state.h"
#include "writer/fortran_format.h"
#include "writer/writers.h"

namespace vasko {

using enum DisplayMode;

void write_opening(RunState& state, const Opening& opening) {
  ProgramText& program = state.program;
  program.expect(Output::MainF);
  comment(program, opening.title);
  show_message(state, kShownAndCopied, 7);
  // The precision is stored in the program because later steps read it there, such as
  // assigned_value when it compares grid lines.
  program.set_double_precision(ask_yes_no(state.console));
  write_implicit(program);
  program.write_line("      parameter (neqnmx=  99)");
  if (opening.ndelmx_line) program.write_line("      parameter (ndelmx=  20)");
}

void write_allocatable_declarations(ProgramText& program) {
  statement(program, "allocatable iwrk8z(:),rwrk8z(:)");
  comment(program, " dimension iwrk8z(iiwk8z),rwrk8z(irwk8z)");
  statement(program, "character*40 title");
}

int write_problem_loop(RunState& state) {
  ProgramText& program = state.program;
  program.expect(Output::MainScratch);
  show_message(state, kShownAndCopied, 8);
  // Assigned before the prompt so that a blank answer leaves NPROB at 1 and the loop runs once.
  statement(program, "NPROB = 1");
  ask_expression(state, "NPROB", Blank::kKeepsDefault);
  const int label = program.next_label();
  program.write_line("      do " + int_field(label, 5) + " iprob=1,nprob");
  return label;
}

void ask_global_parameters(RunState& state, const GlobalParameterStyle& style, const NameRules& rules) {
  state.program.expect(Output::MainScratch);
  show_message(state, kShownAndCopied, style.message);
  write_gui_marker_if(state, style.gui_marker);
  ask_parameter_names(state, rules);
  show_message(state, kShown, 10);
  state.answers.fortran_block_level =
      ask_yes_no(state.console) ? BlockOffer::kOnRequest : BlockOffer::kAlways;
}

int ask_number_of_equations(RunState& state, int names_message, const NameRules& rules) {
  state.program.expect(Output::MainScratch);
  int neqn = 0;
  {
    const OutputScope main_f = state.program.write_to(Output::MainF);
    show_message(state, kShownAndCopied, 25);
    // The upper limit is the capacity for unknown names, since a name is asked for each equation
    // below.
    neqn = ask_parameter(state, "NEQN", 1, UnknownNames::kMax);
  }
  show_message(state, kShown, names_message);
  ask_unknown_names(state, rules, neqn);
  return neqn;
}

}  // namespace vasko
