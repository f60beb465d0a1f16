#include "sections/grids.h"

#include <cctype>
#include <string>

#include "dialogue/prompts.h"
#include "writer/writers.h"

namespace vasko {

void write_grid_call(RunState& state, std::string_view coordinate, int stage) {
  std::string array = std::string(coordinate) + "grid";
  for (char& c : array) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  statement(state, "call dtdpwx(" + array + ",n" + array + "," + std::to_string(stage) + ")");
}

int ask_grid_lines(RunState& state, std::string_view coordinate, int fewest, bool gui_markers) {
  const std::string c(coordinate);
  const std::string count = "N" + c + "GRID";
  switch_output(state, Output::MainF);
  write_comment(state, CommentStyle::kBoxComment, count + " = number of " + c + "-grid lines");
  write_gui_marker_if(state, gui_markers);
  const int lines = ask_parameter(state, count, fewest, kOpenHigh);
  switch_output(state, Output::MainScratch);
  comment(state, "   " + c + "GRID DEFINED");
  write_gui_marker_if(state, gui_markers);
  ask_expression(state, c + "GRID(1)", true);
  ask_elements(state, c + "GRID", 2, lines - 1, false);
  write_gui_marker_if(state, gui_markers);
  if (lines >= 2) ask_expression(state, c + "GRID(" + count + ")", true);
  return lines;
}

}  // namespace vasko
