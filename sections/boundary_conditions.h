#pragma once

#include <span>
#include <string_view>

#include "dialogue/prompts.h"
#include "run/run_state.h"
#include "sections/coefficients.h"
#include "sections/problem.h"

namespace vasko {

// The boundary conditions of the boundary routines (gb8z, fb8z): one
// condition per equation, and for the routines that have them their Jacobian
// entries.

/// One condition per equation k = 1..neqn, NAME and index k, guarded by
/// "if (i8z.eq.k) TARGET =", into the current output; `mode` as for the
/// coefficient prompt (kNoQuestion writes the commented-out models only).
/// `gui_markers`: a GUI marker before every condition that is asked.
void ask_boundary_conditions(RunState& state, std::string_view name, int neqn, std::string_view target,
                             CoefficientMode mode, bool gui_markers);

/// The conditions of one endpoint, face or arc of gb8z and their Jacobian.
struct BoundaryBranches {
  std::string_view name;  ///< "G", "GB"
  CoefficientMode
      mode;  ///< of the conditions; kNoQuestion writes models only, and so do the Jacobian entries
  std::span<const JacobianTerm> jacobian;  ///< the rows of the Jacobian entries
  bool gui_markers = false;                ///< before every condition that is asked
  std::string_view note = {};              ///< a comment after the opening "if", when not empty
};

/// The two branches of gb8z at one place, into the current output: "if
/// (j8z.eq.0) then", the note, the conditions (target "gd8z"), "else", the
/// Jacobian entries when the problem asks for a Jacobian (asked unless the
/// conditions are models only), "endif".
void write_boundary_branches(RunState& state, const GeneratorState& p, const BoundaryBranches& b);

}  // namespace vasko
