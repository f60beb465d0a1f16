/*
 * Asks which kind of problem is to be solved and writes the matching time, iteration and linearity
 * settings into the program. One branch runs per kind, and each sets the same core variables, by
 * fixed statements where the kind leaves no choice and by prompts elsewhere. The answers that
 * later sections depend on are returned in a ProblemType, while the rest live only in the
 * generated statements.
 */
#include "sections/problem_type.h"

#include "catalog/message_display.h"
#include "dialogue/prompts.h"
#include "dialogue/run_state.h"
#include "writer/writers.h"

namespace vasko {

using enum DisplayMode;

namespace {

void ask_steady_state(RunState& state, const ProblemTypeStyle& style, ProblemType& type) {
  ProgramText& program = state.program;
  comment(program, "   *******STEADY-STATE PROBLEM");
  // No time is asked for in this kind, so the time variables get fixed values.
  for (auto text : {"itype = 1", "t0 = 0.0", "dt = 1.0", "crankn = .false.", "noupdt = .false."}) {
    statement(program, text);
  }
  // The message is copied into the program only when a LINEAR statement will follow it there.
  show_message(state, style.write_linear ? kShownAndCopied : kShown, 18);
  type.linear = ask_yes_no(state.console);
  if (style.write_linear) write_flag(program, "LINEAR", type.linear);
  // A linear system is solved by a single Newton step, so the count is fixed at 1. A nonlinear one
  // starts from a default of 15 that the user may change.
  if (type.linear) {
    comment(program, "   Number of Newton iterations");
    statement(program, "NSTEPS = 1");
  } else {
    show_message(state, kShownAndCopied, 24);
    statement(program, "NSTEPS = 15");
    ask_expression(state, "NSTEPS", Blank::kKeepsDefault);
  }
}

void ask_time_dependent(RunState& state, const ProblemTypeStyle& style, ProblemType& type) {
  ProgramText& program = state.program;
  comment(program, "   *******TIME-DEPENDENT PROBLEM");
  statement(program, "itype = 2");
  show_message(state, kShownAndCopied, 17);
  statement(program, "T0 = 0.0");
  write_gui_marker_if(state, style.gui_markers);
  ask_expression(state, "T0", Blank::kKeepsDefault);
  write_gui_marker_if(state, style.gui_markers);
  // No default for TF is written, so a blank has to be refused; otherwise the program would use an
  // unset value.
  ask_expression(state, "TF", Blank::kRefused);
  show_message(state, style.write_linear ? kShownAndCopied : kShown, 18);
  type.linear = ask_yes_no(state.console);
  if (style.write_linear) write_flag(program, "LINEAR", type.linear);
  show_message(state, kShownAndCopied, 19);
  type.adaptive = ask_yes_no(state.console);
  write_gui_marker_if(state, style.gui_markers);
  write_flag(program, "ADAPT", type.adaptive);
  // Written in both cases, but the user is asked to change it only when the time step is adaptive.
  statement(program, "TOLER(1) = 0.01");
  if (type.adaptive) {
    ask_expression(state, "TOLER(1)", Blank::kKeepsDefault);
    // Copied without being shown, because no question follows: NOUPDT is fixed to false for
    // adaptive steps.
    if (type.linear) show_message(state, kCopied, 20);
    statement(program, "NOUPDT = .FALSE.");
    show_message(state, kShownAndCopied, 21);
  } else {
    if (type.linear) {
      show_message(state, kShownAndCopied, 20);
      // Read before the marker is written, so that the marker stands directly above the NOUPDT
      // line.
      const bool no_update = ask_yes_no(state.console);
      write_gui_marker_if(state, style.gui_markers);
      write_flag(program, "NOUPDT", no_update);
    } else {
      statement(program, "NOUPDT = .FALSE.");
    }
    show_message(state, kShownAndCopied, 22);
  }
  write_gui_marker_if(state, style.gui_markers);
  ask_expression(state, "NSTEPS", Blank::kRefused);
  // Must follow T0, TF and NSTEPS, which it reads. From 0 to 2 in 10 steps dt is 0.2;
  // max(nsteps,1) avoids a division by zero, so nsteps = 0 gives the whole interval.
  statement(program, "dt = (tf-t0)/max(nsteps,1)");
  show_message(state, kShownAndCopied, style.crank_nicolson_message);
  write_flag(program, "CRANKN", ask_yes_no(state.console));
}

void ask_eigenvalue(RunState& state, const ProblemTypeStyle& style, ProblemType& type) {
  ProgramText& program = state.program;
  comment(program, "   *******EIGENVALUE PROBLEM");
  show_message(state, kShownAndCopied, 12);
  pause_for_return(state.console);
  statement(program, "ITYPE = 3");
  comment(program, " ");
  comment(program, " P8Z = 0.0");
  // Set without a question, since an eigenvalue problem counts as linear here, whether or not the
  // style writes the statement.
  type.linear = true;
  if (style.write_linear) statement(program, "linear = .true.");
  for (auto text : {"t0 = 0.0", "dt = 1.0", "crankn = .false.", "noupdt = .true."}) statement(program, text);
  show_message(state, kShownAndCopied, 13);
  const bool complex_values = ask_yes_no(state.console);
  write_flag(program, "EVCMPX", complex_values);
  if (complex_values) {
    show_message(state, kShownAndCopied, 15);
    // The imaginary part EV0I is written and asked only in the complex case; the real case sets
    // EV0R alone.
    statement(program, "EV0R = 0.0");
    statement(program, "EV0I = 0.0");
    ask_expression(state, "EV0R", Blank::kKeepsDefault);
    ask_expression(state, "EV0I", Blank::kKeepsDefault);
  } else {
    show_message(state, kShownAndCopied, 14);
    statement(program, "EV0R = 0.0");
    write_gui_marker_if(state, style.gui_markers);
    ask_expression(state, "EV0R", Blank::kKeepsDefault);
  }
  show_message(state, kShownAndCopied, 16);
  // The default comes before the prompt, so a blank answer means 25.
  statement(program, "NSTEPS = 25");
  ask_expression(state, "NSTEPS", Blank::kKeepsDefault);
}

}  // namespace

ProblemType ask_problem_type(RunState& state, const ProblemTypeStyle& style) {
  show_message(state, kShown, 11);
  ProblemType type;
  // The enumerators equal the menu answers, so the range 1..3 is what makes this cast valid.
  type.kind = static_cast<ProblemKind>(ask_integer(state, " ", 1, 3));
  switch (type.kind) {
    case ProblemKind::kSteadyState:
      ask_steady_state(state, style, type);
      break;
    case ProblemKind::kTimeDependent:
      ask_time_dependent(state, style, type);
      break;
    // Reached with answer 3, the eigenvalue kind.
    default:
      ask_eigenvalue(state, style, type);
      break;
  }
  return type;
}

}  // namespace vasko
