#pragma once

#include <functional>
#include <string_view>

#include "sections/problem.h"

namespace vasko {

struct RunState;
class ProgramText;

// The main program around the solver call: work arrays, NSAVE, workspace,
// the call itself and the jumps after it.

/// The work-array comments and the IRWK8Z and IIWK8Z PARAMETER lines, into
/// "main.f" (most generators write a PARAMETER line of their own right after
/// them).
void write_work_array_parameters(ProgramText& program);

/// NSAVE, entered with the main-program scratch output current: message 53
/// and the PARAMETER prompt into "main.f" for a time-dependent problem;
/// otherwise "PARAMETER (NSAVE = 1)" into "main.f" and the NOUT lines into
/// the main-program scratch output.
void write_nsave(RunState& state, ProblemKind kind);

/// Workspace sizing, allocation, the generator's settings, the solver call
/// and the deallocation, into the main-program scratch output.
void write_workspace_and_solver(ProgramText& program, std::string_view sizing_call,
                                const std::function<void()>& settings, std::string_view solver_call);

/// Where an eigenvalue problem jumps to the end of the problem loop when the
/// library reports itype 4.
enum class EigenvalueJump {
  kBeforePostprocessor,  ///< before the postpr call, with the ECON8Z test after it
  kAfterPostprocessor,   ///< after the postpr call; before it the test "ITYPE.EQ.3.AND.(.NOT.ECON8Z)"
};

/// Which side of the postpr call is being written.
enum class CallSide { kBeforeCall, kAfterCall };

/// The jumps to the end of the problem loop that go with the problem kind
/// (active for an eigenvalue problem, commented out for a converged one) on
/// one side of the postpr call, into the current output. Only an eigenvalue
/// problem with kAfterPostprocessor writes anything after the call.
void write_convergence_jumps(ProgramText& program, ProblemKind kind, bool linear, int loop_label,
                             CallSide side = CallSide::kBeforeCall,
                             EigenvalueJump jump = EigenvalueJump::kBeforePostprocessor);

/// The commented-out calls that read the solution from the restart file into
/// ures8z and write it back, for the generator's restart routine ("dtdpr1")
/// and its arguments after the first ("xres8z,nxp8z,ures8z,neqn"), into the
/// current output.
void write_restart_hints(ProgramText& program, std::string_view routine, std::string_view arguments);

/// Comment and call of the user-written postprocessor, into the current
/// output.
void write_postprocessor_call(ProgramText& program, std::string_view call);

}  // namespace vasko
