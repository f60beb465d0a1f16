#pragma once

#include <string_view>

#include "dialogue/run_state.h"

namespace vasko {

// The grids: the lines of one coordinate ("X", "P1", ...), asked between the
// two library calls that prepare and check them, and the counts the program
// is dimensioned by.

/// "call dtdpwx(<c>grid,n<c>grid,<stage>)" for the coordinate c (its name in
/// lower case), into the current output: stage 0 before the user's lines,
/// stage 1 after them.
void write_grid_call(ProgramText& program, std::string_view coordinate, int stage);

/// A count the program is dimensioned by, asked while the main-program
/// scratch output is current: into "main.f" the boxed comment
/// "NAME = meaning", the GUI marker when wanted and the PARAMETER prompt NAME
/// (at least `fewest`, no upper limit). Returns the count.
int ask_count_parameter(RunState& state, std::string_view name, std::string_view meaning, int fewest,
                        bool gui_marker);

/// The lines of one coordinate: into "main.f" the boxed comment
/// "N<c>GRID = number of <c>-grid lines", the GUI marker and the PARAMETER
/// prompt N<c>GRID (at least `fewest` lines); then into the main-program
/// scratch output, current on entry, the comment "   <c>GRID DEFINED",
/// the required <c>GRID(1), the interior lines with defaults and, when there
/// are two lines or more, the required <c>GRID(N<c>GRID), the first and the
/// last after a GUI marker each. Returns the number of lines.
int ask_grid_lines(RunState& state, std::string_view coordinate, int fewest, bool gui_markers);

}  // namespace vasko
