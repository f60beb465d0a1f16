#include "sections/boundary_conditions.h"

#include "writer/writers.h"

namespace vasko {

void ask_boundary_conditions(RunState& state, std::string_view name, int neqn, std::string_view target,
                             CoefficientMode mode, bool gui_markers) {
  for (int k = 1; k <= neqn; ++k) {
    write_gui_marker_if(state, gui_markers && mode != CoefficientMode::kNoQuestion);
    ask_coefficient(state, {.name = name,
                            .index = k,
                            .count = neqn,
                            .test_value = k,
                            .target = target,
                            .mode = mode,
                            .index_variable = "i8z"});
  }
}

void write_boundary_branches(RunState& state, const GeneratorState& p, const BoundaryBranches& b) {
  statement(state, "                    if (j8z.eq.0) then");
  if (!b.note.empty()) comment(state, b.note);
  ask_boundary_conditions(state, b.name, p.neqn, "gd8z", b.mode, b.gui_markers);
  statement(state, "                    else");
  if (p.asks_jacobian()) {
    const bool models = b.mode == CoefficientMode::kNoQuestion;
    ask_jacobian_rows(state, b.jacobian, p.neqn, "gd8z",
                      models ? CoefficientMode::kDefault : CoefficientMode::kRequired);
  }
  statement(state, "                    endif");
}

}  // namespace vasko
