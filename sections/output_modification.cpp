/*
 * Writes the pmod8z subprogram, in which the user can replace what is handed to postprocessing.
 * Names are bound to the solution values first, then the user's FORTRAN block is read, and the
 * replacement prompts come last, so that their answers can use both the bound names and anything
 * the block computes.
 */
#include "sections/output_modification.h"

#include <string>

#include "catalog/message_display.h"
#include "dialogue/prompts.h"
#include "dialogue/run_state.h"
#include "sections/program_units.h"
#include "sections/unknown_bindings.h"
#include "writer/fortran_format.h"
#include "writer/writers.h"

namespace vasko {

using enum DisplayMode;

namespace {

// "      Replace U for postprocessing?" on the console and the element prompt
// ARRAY(k), default allowed.
void ask_print_replacement(RunState& state, const PrintReplacement& r, int k, int neqn) {
  std::string shown;
  // With two equations, coefficient "A" and k = 2 show "A2"; with one equation just "A". Without a
  // coefficient, an unknown U with suffix "x" shows "Ux".
  if (r.coefficient.empty()) {
    shown.assign(state.answers.unknowns[k].text).append(r.suffix);
  } else {
    shown.assign(r.coefficient).append(neqn >= 2 ? std::to_string(k) : "");
  }
  state.console.print("      Replace ", shown, " for postprocessing?\n");
  ask_elements(state, r.array, k, k, Blank::kKeepsDefault);
}

}  // namespace

void write_output_modification(RunState& state, const OutputModification& m, int neqn) {
  ProgramText& program = state.program;
  // The caller must have made the subprogram scratch output current.
  program.expect(Output::SubScratch);
  begin_subprogram(program, m.heading);
  for (auto text : m.declarations) statement(program, text);
  statement(program, "common/dtdp14/sint(20),bint(20),slim8z(20),blim8z(20)");
  write_parameter_common(program, state.answers.parameters);
  for (auto text : m.after_common) statement(program, text);
  for (int k = 1; k <= neqn; ++k) {
    write_unknown_binding(program, state.answers.unknowns, k, m.bindings);
    for (const CoefficientBinding& c : m.coefficients) {
      program.write_line("      " + std::string(c.letter) + std::to_string(k) + " = upr8z(" +
                         std::to_string(c.row) + "," + int_field(k, 2) + ")");
    }
  }
  // The hook is optional, and calling an empty std::function would throw.
  if (m.after_bindings) m.after_bindings();
  show_message(state, kShownAndCopied, m.message);
  ask_fortran_block(state, BlockOffer::kOnRequest, "these variables");
  comment(program, m.define_comment);
  // A second pass over the unknowns, so that no replacement is asked before every unknown has its
  // names.
  for (int k = 1; k <= neqn; ++k) {
    for (const PrintReplacement& r : m.replacements) ask_print_replacement(state, r, k, neqn);
  }
  end_program_unit(program);
}

}  // namespace vasko
