#pragma once

#include <initializer_list>
#include <string_view>

#include "generators/collocation/collocation_geometry.h"
#include "sections/output_menu.h"

namespace vasko {

struct RunState;

// The parts of the output options that the menus of the two- and
// three-dimensional collocation generators share. All write to the current
// output (the main-program scratch output), which stays current.

/// How a menu numbers its output variables.
struct OutputVariables {
  int message = 0;     ///< explains IVAR; the equation group is added to it
  int quantities = 0;  ///< per unknown: the value and its first derivatives
  RangeIndex range = RangeIndex::kVariable;
};

/// The IVAR message and prompt and the split of IVAR into quantity and
/// unknown.
void ask_variable(RunState& state, const CollocationProblem& p, const OutputVariables& v);

/// What a surface plot asks after its variable: the saved set, the view,
/// the range (message 126) and the title.
void ask_surface_options(RunState& state, const CollocationProblem& p, const OutputVariables& v);

/// What a contour plot asks after its variable: the saved set, NODIST, the
/// range (message 261), FILLIN and the title.
void ask_contour_options(RunState& state, const CollocationProblem& p, const OutputVariables& v);

/// The components of a vector plot: the message (the equation group added),
/// IVAR1, IVAR2, ... and their splits; then the saved set, NODIST and the
/// scale of the first two components.
void ask_vector_options(RunState& state, const CollocationProblem& p, const OutputVariables& v, int message,
                        std::initializer_list<std::string_view> components);

}  // namespace vasko
