#pragma once

namespace vasko {

struct RunState;

// The end of every dialogue.

/// Message 61 and, on yes, the user's own block of subprograms (a FORTRAN
/// block read at once) into the subprogram scratch output.
void offer_user_block(RunState& state);

/// Message 411; the end of the problem loop, "call endgks", "stop" and "end"
/// in the main-program scratch output; the main program's parameter-common
/// line in "main.f"; then both scratch outputs appended to "main.f", every
/// line padded to 79 columns. Leaves "main.f" complete.
void finish_program(RunState& state, int loop_label);

}  // namespace vasko
