#include "sections/initial_values.h"

#include "catalog/message_display.h"
#include "dialogue/prompts.h"
#include "sections/program_units.h"
#include "writer/writers.h"

namespace vasko {

using enum DisplayMode;

bool ask_initial_value_function(RunState& state, std::string_view heading, const ProblemType& type, int neqn,
                                const KindMessages& messages, bool gui_markers) {
  statement(state, " ");
  statement(state, " ");
  statement(state, heading);
  write_implicit(state);
  write_parameter_common(state);
  statement(state, type.kind == ProblemKind::kEigenvalue ? "u8z = dtdpxx()" : "u8z = 0.0");
  if (type.kind == ProblemKind::kSteadyState && type.linear) return false;
  show_message(state, kShownAndCopied, messages.for_kind(type.kind));
  ask_fortran_block(state, 3, "the initial values");
  ask_initial_values(state, type.kind, neqn, gui_markers);
  return true;
}

void ask_initial_values(RunState& state, ProblemKind kind, int neqn, bool gui_markers) {
  const bool eigenvalue = kind == ProblemKind::kEigenvalue;
  for (int k = 1; k <= neqn; ++k) {
    write_gui_marker_if(state, gui_markers && !eigenvalue);
    const std::string name = state.unknowns[static_cast<std::size_t>(k)].text + "0";
    ask_coefficient(state, {.name = name,
                            .index = 0,
                            .count = 1,
                            .test_value = k,
                            .target = "u8z",
                            .mode = eigenvalue ? CoefficientMode::kDefault : CoefficientMode::kDefaultZero,
                            .index_variable = "i8z"});
  }
}

void end_initial_value_function(RunState& state) {
  switch_output(state, Output::SubScratch);
  statement(state, "return");
  statement(state, "end");
}

}  // namespace vasko
