#pragma once

#include <optional>
#include <string_view>

#include "dialogue/prompts.h"

namespace vasko {

struct RunState;
class ProgramText;

// The grids: the lines of one coordinate ("X", "P1", ...), asked between the
// two library calls that prepare and check them, and the counts the program
// is dimensioned by.

/// The two calls that frame the user's grid lines; the values are the
/// stage argument of the call.
enum class GridStage { kBeforeLines = 0, kAfterLines = 1 };

/// "call dtdpwx(<c>grid,n<c>grid,<stage>)" for the coordinate c (its name in
/// lower case), into the current output.
void write_grid_call(ProgramText& program, std::string_view coordinate, GridStage stage);

/// A count the program is dimensioned by.
struct CountParameter {
  std::string_view name;     ///< "NV0"
  std::string_view meaning;  ///< "number of vertices in initial triangulation"
  int fewest = 1;            ///< no upper limit
  bool gui_marker = false;   ///< before the prompt
};

/// A count asked while the main-program scratch output is current: into
/// "main.f" the boxed comment "NAME = meaning", the GUI marker when wanted
/// and the PARAMETER prompt NAME. Returns the count.
int ask_count_parameter(RunState& state, const CountParameter& count);

/// The grid lines of one coordinate.
struct GridLines {
  std::string_view coordinate;  ///< "X", "P1"
  int fewest = 1;               ///< lines at least
  bool gui_markers = false;     ///< before the count, the first and the last line
};

/// The value a real variable of the run's program holds once assigned the
/// answer; nothing unless it is a plain constant of finite value.
std::optional<double> assigned_value(const RunState& state, const ExpressionValue& value);

/// The same value with the answer's text.
std::optional<KnownValue> known_value(const RunState& state, const ExpressionValue& value);

/// The lines of one coordinate: into "main.f" the boxed comment
/// "N<c>GRID = number of <c>-grid lines", the GUI marker and the PARAMETER
/// prompt N<c>GRID; then into the main-program scratch output, current on
/// entry, the comment "   <c>GRID DEFINED", the required <c>GRID(1), the
/// interior lines with defaults and, when there are two lines or more, the
/// required <c>GRID(N<c>GRID), the first and the last after a GUI marker
/// each. A check notice says when a line typed as a plain constant is not
/// greater than the one before it; the coordinate's extent in the run's
/// answers holds the first and the last line. Returns the number of lines.
int ask_grid_lines(RunState& state, const GridLines& grid);

}  // namespace vasko
