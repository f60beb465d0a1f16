#pragma once

#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

#include "sections/postprocessor.h"
#include "sections/problem.h"

namespace vasko {

struct RunState;
class ProgramText;

// Sections that both one-dimensional generators write, parameterised by the
// generator's own values.

/// The library's common blocks of a one-dimensional main program, in the
/// runs between which a generator puts its own.
inline constexpr std::string_view kCommonBlocks14To19[] = {
    "common/dtdp14/ sint8z(20),bint8z(20),slim8z(20),blim8z(20)",
    "common/dtdp15/ evlr8z,ev0r,evli8z,ev0i,evcmpx",
    "common/dtdp16/ p8z,evr8z(50),evi8z(50)",
    "common/dtdp19/ toler(neqnmx),adapt",
};
inline constexpr std::string_view kCommonBlocks30To43[] = {
    "common/dtdp30/ econ8z,ncon8z",
    "common/dtdp42/ nxa8z,kd8z",
    "common/dtdp43/ work8z(nxp8z+3)",
};
inline constexpr std::string_view kCommonBlocks46To75[] = {
    "common/dtdp46/ eps8z,cgtl8z,npmx8z,itype,near8z",
    "common/dtdp62/ amin8z(2*neqnmx),amax8z(2*neqnmx)",
    "common/dtdp75/ nx18z,xa,xb,uout(0:nx,2,neqn,0:nsave)",
};

/// The declarations of a one-dimensional main program, into the
/// main-program scratch output: the generator's dimension statement, the
/// restart arrays' comment, the allocatable arrays and title, its logical
/// statement, the common blocks in the order given (the library's runs and
/// the generator's own among them), then pi and the sizes the library reads
/// from its common blocks.
void write_one_d_declarations(ProgramText& program, std::string_view dimension, std::string_view logicals,
                              std::initializer_list<std::span<const std::string_view>> common_blocks);

/// A generator's X grid.
struct XGrid {
  int message = 0;           ///< explains the grid
  int fewest_points = 2;     ///< NXGRID at least
  bool gui_markers = false;  ///< before NXGRID, the first and the last point
};

/// The X grid, entered with the main-program scratch output current: the
/// message and the first dtdpwx call there, NXGRID into "main.f", then
/// XGRID(1), the interior points with defaults, XGRID(NXGRID) and the second
/// dtdpwx call in the main-program scratch output. Returns NXGRID.
int ask_x_grid(RunState& state, const XGrid& grid);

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
