#include "sections/output_modification.h"

#include <ostream>

#include "catalog/message_display.h"
#include "dialogue/prompts.h"
#include "sections/program_units.h"
#include "sections/unknown_bindings.h"
#include "writer/writers.h"

namespace vasko {

using enum DisplayMode;

void write_output_modification(RunState& state, const OutputModification& m, int neqn) {
  switch_output(state, Output::SubScratch);
  begin_subprogram(state, m.heading);
  statement(state, m.dimension);
  statement(state, "common/dtdp14/sint(20),bint(20),slim8z(20),blim8z(20)");
  write_parameter_common(state);
  for (auto text : m.after_common) statement(state, text);
  write_unknown_bindings(state, neqn, m.bindings);
  if (m.after_bindings) m.after_bindings();
  show_message(state, kShownAndCopied, m.message);
  ask_fortran_block(state, 3, "these variables");
  comment(state, m.define_comment);
  for (int k = 1; k <= neqn; ++k) {
    const std::string& name = state.unknowns[static_cast<std::size_t>(k)].text;
    for (const PrintReplacement& r : m.replacements)
      ask_print_replacement(state, name + std::string(r.suffix), r.array, k);
  }
  end_program_unit(state);
}

void ask_print_replacement(RunState& state, std::string_view shown_name, std::string_view array, int k) {
  state.console_out << "      Replace " << shown_name << " for postprocessing?\n";
  ask_elements(state, array, k, k, false);
}

}  // namespace vasko
