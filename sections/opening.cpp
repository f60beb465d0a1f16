#include "sections/opening.h"

#include "catalog/message_display.h"
#include "dialogue/prompts.h"
#include "writer/fortran_format.h"
#include "writer/writers.h"

namespace vasko {

using enum DisplayMode;

void write_opening(RunState& state, std::string_view title, bool with_ndelmx,
                   const std::function<void()>& declarations) {
  comment(state, title);
  show_message(state, kShownAndCopied, 7);
  state.double_precision = ask_yes_no(state);
  write_implicit(state);
  write_line(state, "      parameter (neqnmx=  99)");
  if (with_ndelmx) write_line(state, "      parameter (ndelmx=  20)");
  switch_output(state, Output::MainScratch);
  declarations();
}

void write_allocatable_declarations(RunState& state) {
  statement(state, "allocatable iwrk8z(:),rwrk8z(:)");
  comment(state, " dimension iwrk8z(iiwk8z),rwrk8z(irwk8z)");
  statement(state, "character*40 title");
}

int write_problem_loop(RunState& state) {
  show_message(state, kShownAndCopied, 8);
  statement(state, "NPROB = 1");
  ask_expression(state, "NPROB", false);
  const int label = next_label(state);
  write_line(state, "      do " + int_field(label, 5) + " iprob=1,nprob");
  return label;
}

void ask_global_parameters(RunState& state, int message, bool gui_marker, const NameRules& rules) {
  show_message(state, kShownAndCopied, message);
  write_gui_marker_if(state, gui_marker);
  ask_parameter_names(state, rules);
  show_message(state, kShown, 10);
  state.fortran_block_level = ask_yes_no(state) ? 3 : 2;
}

int ask_number_of_equations(RunState& state, int names_message, const NameRules& rules) {
  switch_output(state, Output::MainF);
  show_message(state, kShownAndCopied, 25);
  const int neqn = ask_parameter(state, "NEQN", 1, RunState::kMaxUnknowns);
  switch_output(state, Output::MainScratch);
  show_message(state, kShown, names_message);
  ask_unknown_names(state, rules, neqn);
  return neqn;
}

}  // namespace vasko
