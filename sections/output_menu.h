#pragma once

#include "run/run_state.h"

namespace vasko {

// Pieces of the output options every generator offers.

/// The plot range of an output option: the message, "UMIN = 0.0",
/// "UMAX = 0.0" and the two prompts with defaults, into the current output.
void ask_plot_range(RunState& state, int message);

/// Message 59, "TITLE = ' ' " and the TITLE prompt with default, into the
/// current output.
void ask_plot_title(RunState& state);

}  // namespace vasko
