#pragma once

#include <span>
#include <string_view>

#include "sections/problem.h"

namespace vasko {

struct RunState;

// Sections of the Galerkin generators (one and two dimensions) that the
// collocation generators do not have.

/// SYMM: the generator's message for the problem (display mode 0) and the
/// yes/no prompt; the SYMM flag statement into the current output, which
/// stays current. Returns SYMM.
bool ask_symmetry(RunState& state, int message);

/// The generator's own values in the point-source (Delta-function) dialogue.
struct PointSources {
  int question_message = 0;                     ///< whether there are point sources (shown only)
  int positions_message = 0;                    ///< explains NDEL and the positions
  int amplitudes_message = 0;                   ///< explains DELAMP
  std::span<const std::string_view> positions;  ///< the coordinates of source i: "XD0" (and "YD0")
  bool separators = false;                      ///< a separator before the coordinates of each source
};

/// The point sources, entered with the subprogram scratch output current:
/// in the main-program scratch output "ndel = 0" for an eigenvalue problem
/// or when there are none; otherwise NDEL (1..20) and the required
/// coordinates of each source there, then in the subprogram scratch output
/// the "if (kint8z.eq.0)" block of pdes8z with a FORTRAN block and the
/// amplitudes DELAMP(i,k) of every source i in every equation k.
void ask_point_sources(RunState& state, const GeneratorState& p, const PointSources& sources);

}  // namespace vasko
