#pragma once

#include <string_view>
#include <vector>

#include "dialogue/run_state.h"
#include "sections/postprocessor.h"
#include "sections/problem.h"

namespace vasko {

// Sections that both one-dimensional generators write, parameterised by the
// generator's own values.

/// The declarations of a one-dimensional main program, into the
/// main-program scratch output: the
/// generator's dimension statement, the restart arrays' comment, the
/// allocatable arrays and title, its logical statement, the library's common
/// blocks in the order of their numbers with the generator's own among them
/// ("common/dtdp45/ perdc(neqnmx)"), then pi and the sizes the library reads
/// from its common blocks.
void write_one_d_declarations(ProgramText& program, std::string_view dimension, std::string_view logicals,
                              std::string_view own_common_block);

/// The X grid, entered with the main-program scratch output current: the
/// message and the first dtdpwx call there, NXGRID (at least `min_points`)
/// into "main.f", then XGRID(1), the interior points with defaults,
/// XGRID(NXGRID) and the second dtdpwx call in the main-program scratch
/// output. Returns NXGRID.
int ask_x_grid(RunState& state, int message, int min_points, bool gui_markers);

/// The work-array PARAMETER lines of a one-dimensional program, into
/// "main.f".
void write_one_d_work_arrays(ProgramText& program);

/// The generator's own values in the common tail.
struct OneDTail {
  bool work_arrays = true;       ///< false: written earlier by the generator
  std::string_view sizing_call;  ///< workspace query
  std::string_view solver_call;
  int output_message_base = 170;  ///< message K = base + g
  std::vector<DummyRoutine> dummy_routines;
  std::string_view layout_first;  ///< first two UOUT comments of postpr
  std::string_view layout_second;
  std::string_view plot_writer;  ///< "mtdp1dc"
};

/// The end of a one-dimensional dialogue: work arrays (unless written
/// earlier), output points and NSAVE into "main.f" and the main program;
/// workspace and solver call, post-processing hooks and output menu into the
/// main program; dummy routines, postpr, the user block and user functions
/// into the subprograms; then the end of the main program and the merge.
/// Leaves "main.f" complete.
void write_one_d_tail(RunState& state, const GeneratorState& p, const OneDTail& tail);

}  // namespace vasko
