#pragma once

#include <string_view>
#include <vector>

#include "run/run_state.h"
#include "sections/postprocessor.h"
#include "sections/problem.h"

namespace vasko {

// Sections that both one-dimensional generators write, parameterised by the
// generator's own values.

// The X grid: message, NXGRID (at least `min_points`) into "main.f", then
// XGRID(1), the interior points with defaults and XGRID(NXGRID).
int ask_x_grid(RunState& state, int message, int min_points, bool gui_markers);

// The work-array PARAMETER lines of a one-dimensional program, into "main.f".
void write_one_d_work_arrays(RunState& state);

// The generator's own values in the common tail.
struct OneDTail {
  bool work_arrays = true;       // false: written earlier by the generator
  std::string_view sizing_call;  // workspace query
  std::string_view solver_call;
  int output_message_base = 170;  // message K = base + g
  std::vector<DummyRoutine> dummy_routines;
  std::string_view layout_first;  // first two UOUT comments of postpr
  std::string_view layout_second;
  std::string_view plot_writer;  // "mtdp1dc"
};

// Output points, NSAVE, workspace and solver call, post-processing hooks,
// output menu, dummy routines, postpr template, user block, user functions,
// end of the main program and the merge.
void write_one_d_tail(RunState& state, const GeneratorState& p, const OneDTail& tail);

}  // namespace vasko
