/*
 * Builds the function u8z from the user's initial values and settles how the main program starts.
 * write_initial_value_function drives the sequence: it opens u8z, switches to the main-program
 * output for the fit and restart choices, then returns to close the function. Whether initial
 * values were asked for decides if the restart question appears at all.
 */
#include "sections/initial_values.h"

#include "catalog/message_display.h"
#include "dialogue/prompts.h"
#include "dialogue/run_state.h"
#include "sections/program_units.h"
#include "writer/writers.h"

namespace vasko {

using enum DisplayMode;

bool ask_initial_value_function(RunState& state, const GeneratorState& p, const InitialValueFunction& f) {
  ProgramText& program = state.program;
  program.expect(Output::SubScratch);
  const ProblemType& type = p.type;
  begin_subprogram(program, f.heading);
  write_parameter_common(program, state.answers.parameters);
  for (auto text : f.statements) statement(program, text);
  // Written ahead of the prompts so that u8z has a value even when no initial values are asked
  // for.
  statement(program, type.kind == ProblemKind::kEigenvalue ? "u8z = dtdpxx()" : "u8z = 0.0");
  // Only a problem both steady-state and linear skips the dialogue; a nonlinear steady-state one
  // is still asked.
  const bool asked = !(type.kind == ProblemKind::kSteadyState && type.linear);
  if (asked) {
    show_message(state, kShownAndCopied, f.messages.for_kind(type.kind));
    ask_fortran_block(state, BlockOffer::kOnRequest, "the initial values");
    ask_initial_values(state, type.kind, p.neqn, f.gui_markers);
  }
  return asked;
}

void ask_initial_values(RunState& state, ProblemKind kind, int neqn, bool gui_markers) {
  const bool eigenvalue = kind == ProblemKind::kEigenvalue;
  for (int k = 1; k <= neqn; ++k) {
    write_gui_marker_if(state, gui_markers && !eigenvalue);
    // The prompt name is the unknown's own name with a zero added, so an unknown called U is asked
    // for as U0.
    const std::string name = state.answers.unknowns[k].text + "0";
    // The test value k goes with the index variable i8z, tying each answer to its own unknown. All
    // of them assign the same target, u8z.
    ask_coefficient(state, {.name = name,
                            .index = 0,
                            .count = 1,
                            .test_value = k,
                            .target = "u8z",
                            .mode = eigenvalue ? CoefficientMode::kDefault : CoefficientMode::kDefaultZero,
                            .index_variable = "i8z"});
  }
}

void ask_least_squares_fit(RunState& state, ProblemKind kind) {
  if (kind == ProblemKind::kTimeDependent) {
    show_message(state, kShownAndCopied, 158);
    write_flag(state.program, "LSQFIT", ask_yes_no(state.console));
  } else {
    // The flag is assigned on this path too, so the main program has a value for it whatever the
    // kind of problem.
    statement(state.program, "lsqfit = .false.");
  }
}

void ask_restart_choice(RunState& state, int gridid_message) {
  ProgramText& program = state.program;
  show_message(state, kShownAndCopied, 48);
  if (ask_yes_no(state.console)) {
    statement(program, "RESTRT = .TRUE.");
    show_message(state, kShownAndCopied, gridid_message);
    write_flag(program, "GRIDID", ask_yes_no(state.console));
  } else {
    // Without a restart GRIDID is not asked for; the comment goes into the generated program so
    // that its user knows when to edit the value.
    statement(program, "RESTRT = .FALSE.");
    comment(program, "GRIDID = .FALSE. IF FINITE ELEMENT GRID CHANGES BETWEEN DUMP, RESTART");
    statement(program, "GRIDID = .TRUE.");
  }
}

void write_without_restart(ProgramText& program) {
  statement(program, "RESTRT = .FALSE.");
  statement(program, "GRIDID = .TRUE.");
}

void write_initial_value_function(RunState& state, const GeneratorState& p, const InitialValueFunction& f) {
  ProgramText& program = state.program;
  const bool asked = ask_initial_value_function(state, p, f);
  // A linear steady-state problem has no initial values: never time-dependent, never restarted.
  {
    // u8z is still unfinished here. The scope must end before end_initial_value_function, which
    // expects the subprogram output to be current again.
    const OutputScope main_program = program.write_to(Output::MainScratch);
    if (f.least_squares_fit) ask_least_squares_fit(state, p.type.kind);
    if (asked) {
      ask_restart_choice(state, f.gridid_message);
    } else {
      write_without_restart(program);
    }
  }
  end_initial_value_function(program);
}

void end_initial_value_function(ProgramText& program) {
  program.expect(Output::SubScratch);
  end_program_unit(program);
}

}  // namespace vasko
