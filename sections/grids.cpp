#include "sections/grids.h"

#include <string>

#include "dialogue/prompts.h"
#include "writer/fortran_format.h"
#include "writer/writers.h"

namespace vasko {

void write_grid_call(ProgramText& program, std::string_view coordinate, int stage) {
  const std::string array = lower_case(coordinate) + "grid";
  statement(program, "call dtdpwx(" + array + ",n" + array + "," + std::to_string(stage) + ")");
}

int ask_count_parameter(RunState& state, std::string_view name, std::string_view meaning, int fewest,
                        bool gui_marker) {
  state.program.expect(Output::MainScratch);
  const OutputScope main_f = state.program.write_to(Output::MainF);
  write_comment(state.program, CommentStyle::kBoxComment, std::string(name) + " = " + std::string(meaning));
  write_gui_marker_if(state, gui_marker);
  return ask_parameter(state, name, fewest, kOpenHigh);
}

int ask_grid_lines(RunState& state, std::string_view coordinate, int fewest, bool gui_markers) {
  const std::string c(coordinate);
  const std::string count = "N" + c + "GRID";
  const int lines = ask_count_parameter(state, count, "number of " + c + "-grid lines", fewest, gui_markers);
  comment(state.program, "   " + c + "GRID DEFINED");
  write_gui_marker_if(state, gui_markers);
  ask_expression(state, c + "GRID(1)", true);
  ask_elements(state, c + "GRID", 2, lines - 1, false);
  write_gui_marker_if(state, gui_markers);
  if (lines >= 2) ask_expression(state, c + "GRID(" + count + ")", true);
  return lines;
}

}  // namespace vasko
