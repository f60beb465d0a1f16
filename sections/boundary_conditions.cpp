/*
 * Writes the text of the generated boundary routines while the dialogue asks for their conditions.
 * write_boundary_heading opens a routine and leaves it open; each write_boundary_face call then
 * adds one complete if/endif block, whose opening line comes from face_guard or arc_guard. The end
 * of the routine is not written here, so it is left to the caller after the last face. All text
 * goes to the current output of state.program, and these functions never switch it.
 */
#include "sections/boundary_conditions.h"

#include "catalog/message_display.h"
#include "dialogue/prompts.h"
#include "dialogue/run_state.h"
#include "sections/program_units.h"
#include "writer/fortran_format.h"
#include "writer/writers.h"

namespace vasko {

using enum DisplayMode;

int ask_periodicity(RunState& state, const Periodicity& periodicity) {
  state.program.expect(Output::MainScratch);
  show_message(state, kShownAndCopied, periodicity.message);
  write_gui_marker(state);
  return ask_integer_except(state, "IPERDC", 0, periodicity.highest, periodicity.refused);
}

void write_boundary_heading(RunState& state, const GeneratorState& p, const BoundaryHeading& h) {
  ProgramText& program = state.program;
  program.expect(Output::SubScratch);
  begin_subprogram(program, h.heading);
  program.write_line("      parameter (neqnmx=  99)");
  if (!h.dimension.empty()) statement(program, h.dimension);
  for (auto text : h.comments) comment(program, text);
  for (auto text : h.declarations) statement(program, text);
  // FORTRAN wants specification statements before executable ones, so the common line follows the
  // declarations and comes before assignments such as those in after_common.
  write_parameter_common(program, state.answers.parameters);
  for (auto text : h.after_common) statement(program, text);
  write_unknown_bindings(program, state.answers.unknowns, p.neqn, h.bindings, h.layout);
  // Calling an empty std::function throws, hence the test.
  if (h.after_bindings) h.after_bindings();
  // A nonzero j8z asks for a derivative instead of the condition; gd8z then gets no default here.
  statement(program, "if (j8z.eq.0) gd8z = 0.0");
  if (h.message != 0) show_message(state, kShownAndCopied, h.message);
}

std::string face_guard(int number) { return "      if (ifac8z.eq." + int_field(number, 2) + ") then"; }

// The arc is text, so a constant such as -1 and a variable such as iarc both fit.
std::string arc_guard(std::string_view arc) {
  return "          if (iarc8z.eq." + std::string(arc) + ") then";
}

void write_boundary_face(RunState& state, const GeneratorState& p, const BoundaryConditions& conditions,
                         const BoundaryFace& face) {
  ProgramText& program = state.program;
  // The guard's leading blanks are reused for the closing "endif": six from face_guard, ten from
  // arc_guard.
  statement(program, face.guard);
  for (const std::string& note : face.notes) comment(program, note);
  if (face.message != 0) show_message(state, kShownAndCopied, face.message);
  if (face.pause_after_message) pause_for_return(state.console);
  if (face.kind == FaceKind::kPeriodic) {
    state.console.print("\n   IPERDC = ", int_field(face.periodicity, 1),
                        ", so periodic boundary conditions set automatically\n");
    pause_for_return(state.console);
  } else if (face.kind == FaceKind::kDegenerate) {
    state.console.print("\n   No boundary conditions required on this face\n");
    pause_for_return(state.console);
  }
  const bool asked = face.kind == FaceKind::kAsked;
  if (face.explanation != 0) show_message(state, asked ? kShownAndCopied : kCopied, face.explanation);
  if (asked) ask_fortran_block(state, BlockOffer::kOnRequest, face.block_subject);
  const bool branches = !conditions.jacobian.empty();
  if (branches) statement(program, "                    if (j8z.eq.0) then");
  if (face.kind == FaceKind::kPeriodic) comment(program, "   PERIODIC BOUNDARY CONDITIONS SET (SEE IPERDC)");
  if (face.kind == FaceKind::kDegenerate) comment(program, "   NO BOUNDARY CONDITIONS REQUIRED ON THIS FACE");
  // Places that are not asked still run the loop below, so the routine shows a commented-out model
  // for each condition.
  const CoefficientMode mode = asked ? conditions.asked_mode : CoefficientMode::kNoQuestion;
  for (int k = 1; k <= p.neqn; ++k) {
    write_gui_marker_if(state, asked && conditions.gui_markers);
    ask_coefficient(state, {.name = conditions.name,
                            .index = k,
                            .count = p.neqn,
                            .test_value = k,
                            .target = conditions.target,
                            .mode = mode,
                            .index_variable = "i8z"});
  }
  if (branches) {
    statement(program, "                    else");
    // Without a Jacobian the "else" branch stays empty, which FORTRAN allows, and the block
    // structure is the same either way.
    if (p.asks_jacobian()) {
      ask_jacobian_rows(state, conditions.jacobian, p.neqn, conditions.target,
                        asked ? CoefficientMode::kRequired : CoefficientMode::kNoQuestion);
    }
    statement(program, "                    endif");
  }
  // The "endif" under its "if".
  statement(program, face.guard.substr(0, face.guard.find_first_not_of(' ')) + "endif");
}

}  // namespace vasko
