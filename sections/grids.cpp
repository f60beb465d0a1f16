#include "sections/grids.h"

#include <string>

#include "dialogue/prompts.h"
#include "dialogue/run_state.h"
#include "writer/fortran_format.h"
#include "writer/writers.h"

namespace vasko {

void write_grid_call(ProgramText& program, std::string_view coordinate, GridStage stage) {
  const std::string array = lower_case(coordinate) + "grid";
  statement(program,
            "call dtdpwx(" + array + ",n" + array + "," + std::to_string(static_cast<int>(stage)) + ")");
}

int ask_count_parameter(RunState& state, const CountParameter& count) {
  ProgramText& program = state.program;
  program.expect(Output::MainScratch);
  const OutputScope main_f = program.write_to(Output::MainF);
  write_comment(program, CommentStyle::kBoxComment,
                std::string(count.name) + " = " + std::string(count.meaning));
  write_gui_marker_if(state, count.gui_marker);
  return ask_parameter(state, count.name, count.fewest, kOpenHigh);
}

int ask_grid_lines(RunState& state, const GridLines& grid) {
  const std::string c(grid.coordinate);
  const std::string count = "N" + c + "GRID";
  const std::string meaning = "number of " + c + "-grid lines";
  const int lines = ask_count_parameter(
      state, {.name = count, .meaning = meaning, .fewest = grid.fewest, .gui_marker = grid.gui_markers});
  comment(state.program, "   " + c + "GRID DEFINED");
  write_gui_marker_if(state, grid.gui_markers);
  ask_expression(state, c + "GRID(1)", Blank::kRefused);
  ask_elements(state, c + "GRID", 2, lines - 1, Blank::kKeepsDefault);
  write_gui_marker_if(state, grid.gui_markers);
  if (lines >= 2) ask_expression(state, c + "GRID(" + count + ")", Blank::kRefused);
  return lines;
}

}  // namespace vasko
