#pragma once

#include "catalog/catalog.h"
#include "catalog/message_display.h"
#include "run/answers.h"
#include "run/console.h"
#include "writer/program_text.h"
#include "writer/writers.h"

namespace vasko {

/// The one record of a run, made of its parts. A routine takes the part it
/// uses; the prompts and the sections that ask questions take the record.
/// The console and the catalog outlive one pass of the dialogue (an answer
/// taken back runs the dialogue again); the answers start afresh with each.
struct RunState {
  RunState(Console& console, const Catalog& catalog, ProgramText& program)
      : console(console), catalog(catalog), program(program) {}

  /// Upper bounds of the ISOLVE answers: the Galerkin generator in two
  /// dimensions, the collocation generators in two and three.
  static constexpr int kGalerkinSolverChoices = 4;
  static constexpr int kCollocationSolverChoices = 3;

  Console& console;
  const Catalog& catalog;
  Answers answers;
  ProgramText& program;
};

/// Message `number` shown and/or copied with the run's catalog, variant and
/// names (see the display's own declaration).
inline void show_message(RunState& state, DisplayMode mode, int number) {
  show_message(state.catalog, state.answers, state.console, state.program, mode, number);
}

/// The GUI marker into the run's program text (see its writer).
inline void write_gui_marker(RunState& state) { write_gui_marker(state.program, state.console); }

/// The GUI marker where the generator writes one at this place.
inline void write_gui_marker_if(RunState& state, bool wanted) {
  write_gui_marker_if(state.program, state.console, wanted);
}

/// The separator on the run's console and program text (see its writer).
inline void write_separator(RunState& state) { write_separator(state.program, state.console); }

}  // namespace vasko
