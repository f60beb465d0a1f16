/*
 * Asks the questions that several kinds of plot have in common and writes the answers into the
 * generated Fortran program. The statements go to whatever output is current in the run state, so
 * the order of the calls is also the order of the statements.
 */
#include "generators/collocation/output_options.h"

#include "catalog/message_display.h"
#include "dialogue/prompts.h"
#include "dialogue/run_state.h"
#include "writer/writers.h"

namespace vasko {

void ask_variable(RunState& state, const CollocationProblem& p, const OutputVariables& v) {
  // With message 381 and an equation group of 1, the user sees message 382.
  ask_output_variables(state, {.message = v.message + p.group(), .quantities = v.quantities}, p.neqn,
                       {"IVAR"});
}

void ask_surface_options(RunState& state, const CollocationProblem& p, const OutputVariables& v) {
  ask_saved_set(state, p.type.kind);
  ask_view_angles(state);
  write_variable_range(state.program, v.range);
  ask_plot_range(state, 126);
  ask_plot_title(state);
}

void ask_contour_options(RunState& state, const CollocationProblem& p, const OutputVariables& v) {
  ask_saved_set(state, p.type.kind);
  ask_distortion(state);
  write_variable_range(state.program, v.range);
  ask_plot_range(state, 261);
  // The yes or no answer to message 262 becomes the value of FILLIN, so the message has to come
  // first.
  show_message(state, DisplayMode::kShownAndCopied, 262);
  write_flag(state.program, "FILLIN", ask_yes_no(state.console));
  ask_plot_title(state);
}

void ask_vector_options(RunState& state, const CollocationProblem& p, const OutputVariables& v, int message,
                        std::initializer_list<std::string_view> components) {
  ask_output_variables(state, {.message = message + p.group(), .quantities = v.quantities}, p.neqn,
                       components);
  ask_saved_set(state, p.type.kind);
  ask_distortion(state);
  // The largest magnitudes of the first two components scale the arrows.
  ask_vector_scale(state, "ivar1", "ivar2", v.range);
}

}  // namespace vasko
