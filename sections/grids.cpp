#include "sections/grids.h"

#include <cmath>
#include <optional>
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
  // Each line typed as a plain constant must be greater than the line
  // before it when that one was typed so too; a line left at the library's
  // default is not known, and neither is what follows from it. The ends
  // fix the coordinate's extent.
  // The line before is kept in place: a grid can have a million lines. Its
  // value is kept as two plain values: an optional copied whole just after
  // it was written is read back slowly.
  int line = 0;
  bool before_known = false;
  double before = 0;
  std::string before_shown;
  const ValueCheck increasing = [&](const ExpressionValue& value) -> std::optional<std::string> {
    ++line;
    const std::optional<double> known = assigned_value(state, value);
    std::optional<std::string> fault;
    if (known && before_known && *known <= before) {
      fault = std::string(value.shown) + " is not greater than " + c + "GRID(" + std::to_string(line - 1) +
              ") = " + before_shown;
    }
    if (lines >= 2 && line == 1) state.answers.coordinates[c].first_line = known_value(state, value);
    if (lines >= 2 && line == lines) state.answers.coordinates[c].last_line = known_value(state, value);
    before_known = known.has_value();
    if (known) {
      before = *known;
      before_shown.assign(value.shown);
    }
    return fault;
  };
  comment(state.program, "   " + c + "GRID DEFINED");
  write_gui_marker_if(state, grid.gui_markers);
  ask_expression(state, c + "GRID(1)", Blank::kRefused, increasing);
  ask_elements(state, c + "GRID", 2, lines - 1, Blank::kKeepsDefault, increasing);
  write_gui_marker_if(state, grid.gui_markers);
  if (lines >= 2) ask_expression(state, c + "GRID(" + count + ")", Blank::kRefused, increasing);
  return lines;
}

std::optional<double> assigned_value(const RunState& state, const ExpressionValue& value) {
  if (!value.plain) return std::nullopt;
  const double assigned = value.plain->as_assigned(state.program.double_precision() ? RealPrecision::kDouble
                                                                                    : RealPrecision::kSingle);
  if (!std::isfinite(assigned)) return std::nullopt;
  return assigned;
}

std::optional<KnownValue> known_value(const RunState& state, const ExpressionValue& value) {
  const std::optional<double> assigned = assigned_value(state, value);
  if (!assigned) return std::nullopt;
  return KnownValue{*assigned, std::string(value.shown)};
}

}  // namespace vasko
