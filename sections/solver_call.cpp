/*
 * Writes the main-program text around the library's solver call, divided between two outputs:
 * PARAMETER lines go to `main.f`, executable statements to the scratch output or the current one.
 * Only the NSAVE step switches outputs itself. The caller sets the order of the steps and must
 * pass the same label, kind and jump choice for both sides of the postprocessor call.
 */
#include "sections/solver_call.h"

#include <string>

#include "catalog/message_display.h"
#include "dialogue/prompts.h"
#include "dialogue/run_state.h"
#include "writer/fortran_format.h"
#include "writer/writers.h"

namespace vasko {

using enum DisplayMode;

void write_work_array_parameters(ProgramText& program) {
  program.expect(Output::MainF);
  comment(program, "   DIMENSIONS OF WORK ARRAYS");
  comment(program, "   SET TO 1 FOR AUTOMATIC ALLOCATION");
  program.write_line("      PARAMETER (IRWK8Z=" + int_field(1, 12) + ")");
  program.write_line("      PARAMETER (IIWK8Z=" + int_field(1, 12) + ")");
}

void write_nsave(RunState& state, ProblemKind kind) {
  ProgramText& program = state.program;
  program.expect(Output::MainScratch);
  {
    // Makes `main.f` current until the block ends, the early return included, so the NOUT lines
    // after the block land in the scratch output again.
    const OutputScope main_f = program.write_to(Output::MainF);
    if (kind == ProblemKind::kTimeDependent) {
      show_message(state, kShownAndCopied, 53);
      ask_parameter(state, "NSAVE", 1, kOpenHigh);
      return;
    }
    statement(program, "PARAMETER (NSAVE = 1)");
  }
  comment(program, "   SOLUTION SAVED EVERY NOUT ITERATIONS");
  statement(program, "NOUT = NSTEPS");
}

void write_workspace_and_solver(ProgramText& program, std::string_view sizing_call,
                                const std::function<void()>& settings, std::string_view solver_call) {
  program.expect(Output::MainScratch);
  statement(program, sizing_call);
  // These tests must follow the sizing call because they override its result: IIWK8Z left at 1
  // keeps the computed ii8z, while 5000 replaces it.
  statement(program, "if (iiwk8z.gt.1) ii8z = iiwk8z");
  statement(program, "if (irwk8z.gt.1) ir8z = irwk8z");
  comment(program, "   *******allocate workspace");
  statement(program, "allocate (iwrk8z(ii8z),rwrk8z(ir8z))");
  // An empty function is skipped, since calling it would throw. The settings come before the
  // solver call so that they are in force when it runs.
  if (settings) settings();
  comment(program, "   *******call pde solver");
  statement(program, solver_call);
  statement(program, "deallocate (iwrk8z,rwrk8z)");
}

void write_convergence_jumps(ProgramText& program, ProblemKind kind, bool linear, int loop_label,
                             CallSide side, EigenvalueJump jump) {
  const std::string label = int_field(loop_label, 5);
  const bool jump_before = jump == EigenvalueJump::kBeforePostprocessor;
  // The eigenvalue jump is written on one side only. With kBeforePostprocessor it already stands
  // above the call, so nothing is left to write here.
  if (side == CallSide::kAfterCall) {
    if (kind == ProblemKind::kEigenvalue && !jump_before)
      program.write_line("      if (itype.eq.4) go to " + label);
    return;
  }
  if (kind == ProblemKind::kEigenvalue) {
    if (jump_before) program.write_line("      if (itype.eq.4) go to " + label);
    comment(program, "   *******UNCOMMENT TO POSTPROCESS ONLY IF CONVERGED");
    // The leading C keeps the test inactive until the user removes it. With the itype 4 jump
    // already above, ECON8Z alone decides; otherwise the test is limited to itype 3, so that itype
    // 4 still reaches the postprocessor.
    program.write_line(std::string(jump_before ? "C      IF (.NOT.ECON8Z) GO TO "
                                               : "C      IF (ITYPE.EQ.3.AND.(.NOT.ECON8Z)) GO TO ") +
                       label);
  } else if (kind == ProblemKind::kSteadyState && !linear) {
    comment(program, "   *******UNCOMMENT TO POSTPROCESS ONLY IF CONVERGED");
    program.write_line("C      IF (.NOT.NCON8Z) GO TO " + label);
  }
}

void write_restart_hints(ProgramText& program, std::string_view routine, std::string_view arguments) {
  // The first argument selects the direction, 1 to read and 2 to write; the two calls are
  // otherwise the same.
  const std::string call = " call " + std::string(routine) + "(";
  const std::string tail = "," + std::string(arguments) + ")";
  comment(program, "   *******read from restart file to array ures8z");
  comment(program, program.precision_form(call + "1" + tail));
  comment(program, "   *******write array ures8z back to restart file");
  comment(program, program.precision_form(call + "2" + tail));
}

void write_postprocessor_call(ProgramText& program, std::string_view call) {
  comment(program, "   *******call user-written postprocessor");
  statement(program, call);
}

}  // namespace vasko
