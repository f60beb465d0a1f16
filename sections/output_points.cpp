/*
 * Asks where the solution is to be saved, either on a regular grid between two bounds per
 * coordinate or at points from a FORTRAN block. The bound prompts also record each known bound in
 * the coordinate's extent among the answers. The check for cross-section values reads those
 * extents later, so it can give a notice only after the grid has been asked.
 */
#include "sections/output_points.h"

#include <algorithm>
#include <optional>
#include <string>

#include "catalog/message_display.h"
#include "dialogue/prompts.h"
#include "dialogue/run_state.h"
#include "sections/grids.h"
#include "writer/writers.h"

namespace vasko {

using enum DisplayMode;

namespace {

// Whether `value` lies outside the interval between `a` and `b`, which may
// be given in either order.
bool outside(double value, const KnownValue& a, const KnownValue& b) {
  // A value equal to either end counts as inside.
  return value < std::min(a.value, b.value) || value > std::max(a.value, b.value);
}

std::string outside_text(const KnownValue& value, std::string_view interval, const KnownValue& a,
                         const KnownValue& b) {
  return value.shown + " lies outside " + std::string(interval) + " = " + a.shown + ".." + b.shown;
}

// The bound <c>A (`upper` false) or <c>B of the coordinate <c>.
ValueCheck bound_check(RunState& state, std::string_view bound, OutputBounds defaults_are) {
  // "XA" gives coordinate "X" and the lower bound. The name must not be empty, and a last letter
  // other than B means the lower bound.
  const std::string c(bound.substr(0, bound.size() - 1));
  const bool upper = bound.back() == 'B';
  // The coordinate name is copied because the check may outlive the view it came from; state is
  // held by reference and must outlive the check.
  return [&state, c, upper, defaults_are](const ExpressionValue& value) -> std::optional<std::string> {
    CoordinateExtent& extent = state.answers.coordinates[c];
    std::optional<KnownValue> known = known_value(state, value);
    const bool at_grid_ends = defaults_are == OutputBounds::kGridEnds;
    // A blank keeps the default, which here is the first or last grid line, so that line's value
    // is recorded as the bound.
    if (value.blank && at_grid_ends) known = upper ? extent.last_line : extent.first_line;
    (upper ? extent.high : extent.low) = known;
    // The extent is already updated at this point, whether or not a notice follows. Testing both
    // grid lines here is what allows them to be dereferenced below.
    if (value.blank || !known || !at_grid_ends || extent.periodic || !extent.first_line || !extent.last_line)
      return std::nullopt;
    if (!outside(known->value, *extent.first_line, *extent.last_line)) return std::nullopt;
    return outside_text(*known, c + "GRID(1).." + c + "GRID(N" + c + "GRID)", *extent.first_line,
                        *extent.last_line);
  };
}

}  // namespace

void ask_output_grid(RunState& state, const OutputGrid& grid) {
  ProgramText& program = state.program;
  show_message(state, kShownAndCopied, grid.message);
  comment(program, grid.defaults_comment);
  for (auto text : grid.defaults) statement(program, text);
  comment(program, grid.define_comment);
  for (auto name : grid.bounds)
    ask_expression(state, name, Blank::kKeepsDefault, bound_check(state, name, grid.defaults_are));
  // The grid call reads the bounds, so it must follow the defaults and the prompts.
  statement(program, grid.grid_call);
}

ValueCheck within_output_bounds(RunState& state, std::string_view coordinate) {
  return [&state, c = std::string(coordinate)](const ExpressionValue& value) -> std::optional<std::string> {
    const std::optional<KnownValue> known = known_value(state, value);
    // Looked up when the check runs, not when it is made, so it sees the bounds as they stand
    // then. An unknown value or bound gives no notice.
    const CoordinateExtent& extent = state.answers.coordinates[c];
    if (!known || !extent.low || !extent.high || !outside(known->value, *extent.low, *extent.high))
      return std::nullopt;
    return outside_text(*known, c + "A.." + c + "B", *extent.low, *extent.high);
  };
}

void ask_output_points_in_block(RunState& state, std::string_view count_statement, int message) {
  statement(state.program, count_statement);
  show_message(state, kShownAndCopied, message);
  ask_fortran_block(state, BlockOffer::kWithoutAsking, " ");
}

}  // namespace vasko
