#include "sections/solver_call.h"

#include <string>

#include "catalog/message_display.h"
#include "dialogue/prompts.h"
#include "writer/fortran_format.h"
#include "writer/writers.h"

namespace vasko {

using enum DisplayMode;

void write_work_array_parameters(RunState& state) {
  switch_output(state, Output::MainF);
  comment(state, "   DIMENSIONS OF WORK ARRAYS");
  comment(state, "   SET TO 1 FOR AUTOMATIC ALLOCATION");
  write_line(state, "      PARAMETER (IRWK8Z=" + int_field(1, 12) + ")");
  write_line(state, "      PARAMETER (IIWK8Z=" + int_field(1, 12) + ")");
}

void write_nsave(RunState& state, ProblemKind kind) {
  switch_output(state, Output::MainF);
  if (kind == ProblemKind::kTimeDependent) {
    show_message(state, kShownAndCopied, 53);
    ask_parameter(state, "NSAVE", 1, kOpenHigh);
    switch_output(state, Output::MainScratch);
    return;
  }
  statement(state, "PARAMETER (NSAVE = 1)");
  switch_output(state, Output::MainScratch);
  comment(state, "   SOLUTION SAVED EVERY NOUT ITERATIONS");
  statement(state, "NOUT = NSTEPS");
}

void write_workspace_and_solver(RunState& state, std::string_view sizing_call,
                                const std::function<void()>& settings, std::string_view solver_call) {
  statement(state, sizing_call);
  statement(state, "if (iiwk8z.gt.1) ii8z = iiwk8z");
  statement(state, "if (irwk8z.gt.1) ir8z = irwk8z");
  comment(state, "   *******allocate workspace");
  statement(state, "allocate (iwrk8z(ii8z),rwrk8z(ir8z))");
  if (settings) settings();
  comment(state, "   *******call pde solver");
  statement(state, solver_call);
  statement(state, "deallocate (iwrk8z,rwrk8z)");
}

void write_convergence_jumps(RunState& state, ProblemKind kind, bool linear, int loop_label, CallSide side,
                             EigenvalueJump jump) {
  const std::string label = int_field(loop_label, 5);
  const bool jump_before = jump == EigenvalueJump::kBeforePostprocessor;
  if (side == CallSide::kAfterCall) {
    if (kind == ProblemKind::kEigenvalue && !jump_before)
      write_line(state, "      if (itype.eq.4) go to " + label);
    return;
  }
  if (kind == ProblemKind::kEigenvalue) {
    if (jump_before) write_line(state, "      if (itype.eq.4) go to " + label);
    comment(state, "   *******UNCOMMENT TO POSTPROCESS ONLY IF CONVERGED");
    write_line(state, std::string(jump_before ? "C      IF (.NOT.ECON8Z) GO TO "
                                              : "C      IF (ITYPE.EQ.3.AND.(.NOT.ECON8Z)) GO TO ") +
                          label);
  } else if (kind == ProblemKind::kSteadyState && !linear) {
    comment(state, "   *******UNCOMMENT TO POSTPROCESS ONLY IF CONVERGED");
    write_line(state, "C      IF (.NOT.NCON8Z) GO TO " + label);
  }
}

void write_restart_hints(RunState& state, std::string_view routine, std::string_view arguments) {
  const std::string call = " call " + std::string(routine) + "(";
  const std::string tail = "," + std::string(arguments) + ")";
  comment(state, "   *******read from restart file to array ures8z");
  comment(state, precision_form(state, call + "1" + tail));
  comment(state, "   *******write array ures8z back to restart file");
  comment(state, precision_form(state, call + "2" + tail));
}

void write_postprocessor_call(RunState& state, std::string_view call) {
  comment(state, "   *******call user-written postprocessor");
  statement(state, call);
}

}  // namespace vasko
