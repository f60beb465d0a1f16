#include "sections/boundary_conditions.h"

#include <ostream>

#include "catalog/message_display.h"
#include "dialogue/prompts.h"
#include "sections/integer_choice.h"
#include "sections/program_units.h"
#include "writer/fortran_format.h"
#include "writer/writers.h"

namespace vasko {

using enum DisplayMode;

int ask_periodicity(RunState& state, int message, int highest, std::span<const int> refused) {
  switch_output(state, Output::MainScratch);
  show_message(state, kShownAndCopied, message);
  write_gui_marker(state);
  return ask_integer_except(state, "IPERDC", 0, highest, refused);
}

void write_boundary_heading(RunState& state, const GeneratorState& p, const BoundaryHeading& h) {
  switch_output(state, Output::SubScratch);
  begin_subprogram(state, h.heading);
  write_line(state, "      parameter (neqnmx=  99)");
  statement(state, h.dimension);
  for (auto text : h.comments) comment(state, text);
  for (auto text : h.declarations) statement(state, text);
  write_parameter_common(state);
  statement(state, "none = dtdplx(2)");
  for (auto text : h.after_none) statement(state, text);
  write_unknown_bindings(state, p.neqn, h.bindings);
  if (h.after_bindings) h.after_bindings();
  statement(state, "if (j8z.eq.0) gd8z = 0.0");
  show_message(state, kShownAndCopied, h.message);
}

void write_boundary_face(RunState& state, const GeneratorState& p, const BoundaryFace& face,
                         std::span<const JacobianTerm> terms) {
  write_line(state, "            if (ifac8z.eq." + int_field(face.number, 2) + ") then");
  show_message(state, kShownAndCopied, face.message);
  switch (face.kind) {
    case FaceKind::kPeriodic:
      state.console_out << "\n   IPERDC = " << int_field(face.periodicity, 1)
                        << ", so periodic boundary conditions set automatically\n";
      pause_for_return(state);
      statement(state, "                    if (j8z.eq.0) then");
      comment(state, "   PERIODIC BOUNDARY CONDITIONS SET (SEE IPERDC)");
      break;
    case FaceKind::kDegenerate:
      state.console_out << "\n   No boundary conditions required on this face\n";
      pause_for_return(state);
      statement(state, "                    if (j8z.eq.0) then");
      comment(state, "   NO BOUNDARY CONDITIONS REQUIRED ON THIS FACE");
      break;
    case FaceKind::kAsked:
      ask_fortran_block(state, 3, face.block_subject);
      statement(state, "                    if (j8z.eq.0) then");
      break;
  }
  const CoefficientMode mode =
      face.kind == FaceKind::kAsked ? CoefficientMode::kRequired : CoefficientMode::kNoQuestion;
  for (int k = 1; k <= p.neqn; ++k) {
    if (mode == CoefficientMode::kRequired) write_gui_marker(state);
    ask_coefficient(state, {.name = "G",
                            .index = k,
                            .count = p.neqn,
                            .test_value = k,
                            .target = "gd8z",
                            .mode = mode,
                            .index_variable = "i8z"});
  }
  statement(state, "                    else");
  if (p.asks_jacobian()) ask_jacobian_rows(state, terms, p.neqn, "gd8z", mode);
  statement(state, "                    endif");
  statement(state, "      endif");
}

}  // namespace vasko
