#pragma once

#include "run/run_state.h"

namespace vasko {

/// "      common/parm8z/ pi" with the global parameters, six on the first line
/// and nine on each further one, into the current output.
void write_parameter_common(RunState& state);

}  // namespace vasko
