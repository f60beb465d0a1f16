#include "sections/output_points.h"

#include "catalog/message_display.h"
#include "dialogue/prompts.h"
#include "dialogue/run_state.h"
#include "writer/writers.h"

namespace vasko {

using enum DisplayMode;

void ask_output_grid(RunState& state, const OutputGrid& grid) {
  ProgramText& program = state.program;
  show_message(state, kShownAndCopied, grid.message);
  comment(program, grid.defaults_comment);
  for (auto text : grid.defaults) statement(program, text);
  comment(program, grid.define_comment);
  for (auto name : grid.bounds) ask_expression(state, name, Blank::kKeepsDefault);
  statement(program, grid.grid_call);
}

void ask_output_points_in_block(RunState& state, std::string_view count_statement, int message) {
  statement(state.program, count_statement);
  show_message(state, kShownAndCopied, message);
  ask_fortran_block(state, BlockOffer::kWithoutAsking, " ");
}

}  // namespace vasko
