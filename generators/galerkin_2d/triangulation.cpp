// The final triangulation (NTF and the density routine dis8z) and the
// solver options ISOLVE and IDEG.
#include "catalog/message_display.h"
#include "dialogue/prompts.h"
#include "dialogue/run_state.h"
#include "generators/galerkin_2d/galerkin_2d_problem.h"
#include "sections/program_units.h"
#include "writer/writers.h"

namespace vasko {

using enum DisplayMode;

namespace {

// dis8z: the density TRIDEN of the final triangles near (x,y), which the
// library may adapt, and their SHAPE.
void write_density_routine(RunState& state) {
  ProgramText& program = state.program;
  begin_subprogram(program, "subroutine dis8z(x,y,ktri,triden,shape)");
  statement(program, "logical adapt");
  write_parameter_common(program, state.answers.parameters);
  show_message(state, kShownAndCopied, 190);
  statement(program, "TRIDEN = 1.0");
  ask_fortran_block(state, BlockOffer::kOnRequest, "TRIDEN and SHAPE");
  ask_expression(state, "TRIDEN", Blank::kKeepsDefault);
  show_message(state, kShownAndCopied, 191);
  write_flag(program, "ADAPT", ask_yes_no(state.console));
  comment(program, " ");
  statement(program, "EXAG = 1.5");
  statement(program, "if (adapt) triden = dtdpgr2(x,y,triden**(1.0/exag))**exag");
  show_message(state, kShownAndCopied, 192);
  statement(program, "SHAPE = 1.0");
  ask_expression(state, "SHAPE", Blank::kKeepsDefault);
  end_program_unit(program);
}

}  // namespace

void ask_triangulation_and_solver(RunState& state, const TwoDGalerkinProblem& p) {
  state.program.expect(Output::MainScratch);
  show_message(state, kShownAndCopied, 189);
  ask_integer(state, "NTF", p.ntf_minimum, kOpenHigh);
  {
    const OutputScope subprograms = state.program.write_to(Output::SubScratch);
    write_density_routine(state);
  }
  show_message(state, kShownAndCopied, 193);
  ask_integer(state, "ISOLVE", 1, RunState::kGalerkinSolverChoices);
  show_message(state, kShownAndCopied, 194);
  static constexpr int kNoDegree[] = {0};
  ask_integer_except(state, "IDEG", -4, 4, kNoDegree);
}

}  // namespace vasko
