/*
 * Asks about symmetry and point sources and writes the answers as Fortran statements. The
 * point-source dialogue feeds two outputs: the count and positions go to the main program, the
 * amplitudes to the subprogram that is being written.
 */
#include "sections/galerkin.h"

#include "catalog/message_display.h"
#include "dialogue/prompts.h"
#include "dialogue/run_state.h"
#include "writer/writers.h"

namespace vasko {

using enum DisplayMode;

bool ask_symmetry(RunState& state, int message) {
  show_message(state, kShownAndCopied, message);
  const bool symmetric = ask_yes_no(state.console);
  write_flag(state.program, "SYMM", symmetric);
  return symmetric;
}

void ask_point_sources(RunState& state, const GeneratorState& p, const PointSources& sources) {
  ProgramText& program = state.program;
  program.expect(Output::SubScratch);
  // Declared outside the scope because the amplitude prompts need it after the output has switched
  // back.
  int count = 0;
  {
    const OutputScope main_program = program.write_to(Output::MainScratch);
    bool wanted = false;
    // An eigenvalue problem skips the question and takes the same "ndel = 0" exit as a no, which
    // leaves the subprogram without an amplitude block.
    if (p.type.kind != ProblemKind::kEigenvalue) {
      show_message(state, kShown, sources.question_message);
      wanted = ask_yes_no(state.console);
    }
    if (!wanted) {
      statement(program, "ndel = 0");
      return;
    }
    show_message(state, kShownAndCopied, sources.positions_message);
    count = ask_integer(state, "NDEL", 1, 20);
    for (int i = 1; i <= count; ++i) {
      if (sources.separators) write_separator(state);
      // One element per prompt keeps a source together: XD0(1), YD0(1), then XD0(2), YD0(2).
      for (std::string_view position : sources.positions)
        ask_elements(state, position, i, i, Blank::kRefused);
    }
  }
  statement(program, "          if (kint8z.eq.0) then");
  show_message(state, kShownAndCopied, sources.amplitudes_message);
  ask_fortran_block(state, BlockOffer::kOnRequest, "the Delta function amplitudes");
  ask_matrix_elements(state, "DELAMP", 1, count, 1, p.neqn, Blank::kRefused);
  statement(program, "yd8z = delamp(idel8z,jdel8z)");
  statement(program, "          endif");
}

}  // namespace vasko
