/*
 * Dialogue steps and Fortran text that the table and plot options of an output menu are built
 * from. Each helper appends to the program text of the run state, so the order of calls is the
 * order of the generated statements: a default goes in first and the prompt that may replace it
 * follows. The number of a chosen output variable is split into names ending in a8z and b8z, from
 * which the range helpers can build an index into amin8z and amax8z. The saved-set limits must be
 * assigned before the loop that reads them is written.
 */
#include "sections/output_menu.h"

#include <stdexcept>
#include <string>

#include "catalog/message_display.h"
#include "dialogue/prompts.h"
#include "dialogue/run_state.h"
#include "sections/program_units.h"
#include "writer/fortran_format.h"
#include "writer/writers.h"

namespace vasko {

using enum DisplayMode;

void ask_output_menu(RunState& state, int message, std::span<const OutputOption> options) {
  for (;;) {
    show_message(state, kShown, message);
    const int choice = ask_integer(state, " ", 0, static_cast<int>(options.size()));
    if (choice == 0) return;
    // Answers count from 1 and the span from 0, so answer 3 runs options[2]. With an empty span
    // the prompt accepts 0 alone, which has already returned.
    const OutputOption& option = options[static_cast<std::size_t>(choice - 1)];
    // Labels have five digits: an option whose loops could not all be
    // numbered would make the program invalid.
    if (option.labels > state.program.labels_left()) {
      state.console.say("|---- The program has no statement labels left for this output; choose another");
      continue;
    }
    // Taken before write() so that the difference afterwards is what the option used. Only the
    // checked build reads it.
    [[maybe_unused]] const int left = state.program.labels_left();
    option.write();
#ifdef VASKO_CHECKED_OUTPUTS
    // Using fewer labels than declared is allowed. An option that declares 2 and moves the count
    // from 10 to 7 has taken 3 and throws.
    if (left - state.program.labels_left() > option.labels) {
      throw std::logic_error("output option " + std::to_string(choice) + " took more labels than it declares");
    }
#endif
  }
}

// With 3 quantities and 2 equations the prompt accepts 1..6. No split is written here, so an
// option that needs ivara8z or ivarb8z must call write_variable_split itself.
void ask_output_variable(RunState& state, const VariableChoice& choice, int neqn) {
  show_message(state, kShownAndCopied, choice.message);
  ask_integer(state, "IVAR", 1, choice.quantities * neqn);
}

void ask_output_variables(RunState& state, const VariableChoice& choice, int neqn,
                          std::initializer_list<std::string_view> names) {
  show_message(state, kShownAndCopied, choice.message);
  for (auto name : names) ask_integer(state, name, 1, choice.quantities * neqn);
  // The split reads the variable at run time, so it has to follow the assignment its prompt wrote.
  // Lower case still names the same variable, since Fortran ignores case.
  for (auto name : names) write_variable_split(state.program, choice.quantities, lower_case(name));
}

// Relies on Fortran integer division. With q = 3, ivar = 5 gives a = mod(4,3)+1 = 2 and b = 4/3+1
// = 2, the second quantity of the second unknown.
void write_variable_split(ProgramText& program, int quantities, std::string_view variable) {
  const std::string q = std::to_string(quantities);
  const std::string v(variable);
  statement(program, v + "a8z = mod(" + v + "-1," + q + ")+1");
  statement(program, v + "b8z = (" + v + "-1)/" + q + "+1");
}

void ask_saved_set(RunState& state, ProblemKind kind) {
  if (kind == ProblemKind::kTimeDependent) {
    show_message(state, kShownAndCopied, 123);
    // The time-dependent set starts at index 0, the other kinds at 1. All three defaults stand
    // before the prompts, so a blank answer leaves a valid assignment in force.
    for (auto text : {"ISET1 = 0", "ISET2 = NSAVE", "ISINC = 1"}) statement(state.program, text);
    for (auto name : {"ISET1", "ISET2", "ISINC"}) ask_expression(state, name, Blank::kKeepsDefault);
  } else {
    for (auto text : {"ISET1 = 1", "ISET2 = NSAVE", "ISINC = 1"}) statement(state.program, text);
  }
}

void write_saved_set_loop(ProgramText& program, int label) {
  statement(program, "call dtdprx(tout8z,nsave,iset1,iset2,isinc)");
  // The six leading blanks put the statement in column 7, as fixed-form Fortran requires.
  program.write_line("      do " + int_field(label, 5) + " is8z=iset1,iset2,isinc");
}

void write_saved_set_output(ProgramText& program, std::string_view call) {
  // One label joins the do line to its continue line, so an option that calls this must count it
  // in OutputOption::labels.
  const int label = program.next_label();
  write_saved_set_loop(program, label);
  statement(program, call);
  write_continue_line(program, label);
}

void write_tabular_output(RunState& state, const GeneratorState& p, const VariableChoice& choice,
                          std::string_view call) {
  comment(state.program, "   *******TABULAR OUTPUT");
  ask_output_variables(state, choice, p.neqn, {"IVAR"});
  ask_saved_set(state, p.type.kind);
  ask_plot_title(state);
  // Comes last because the loop and the call read the variable, set limits and title assigned
  // above.
  write_saved_set_output(state.program, call);
}

void ask_distortion(RunState& state) {
  show_message(state, kShownAndCopied, 260);
  write_flag(state.program, "NODIST", ask_yes_no(state.console));
}

void write_magnitude(ProgramText& program, std::string_view name, std::string_view variable) {
  const std::string v(variable);
  // Taking both ends covers ranges of either sign: a minimum of -7 and a maximum of 3 give 7.
  statement(program, std::string(name) + " = max(abs(amin8z(" + v + ")),abs(amax8z(" + v + ")))");
}

std::string write_range_index(ProgramText& program, RangeIndex index, std::string_view variable) {
  const std::string v(variable);
  if (index == RangeIndex::kVariable) return v;
  // Needs the split of the variable to be in the program already. With three quantities per
  // unknown, ivar = 5 splits into a = 2, b = 2 and becomes 4*(2-1)+2 = 6.
  statement(program, v + "8z = 4*(" + v + "b8z-1)+" + v + "a8z");
  return v + "8z";
}

void ask_vector_scale(RunState& state, std::string_view first, std::string_view second, RangeIndex index) {
  ProgramText& program = state.program;
  comment(program, " ");
  const std::string first_index = write_range_index(program, index, first);
  // Both index statements must be written before the magnitudes, which may refer to the computed
  // names.
  const std::string second_index = write_range_index(program, index, second);
  write_magnitude(program, "a1mag", first_index);
  write_magnitude(program, "a2mag", second_index);
  ask_limits(state, 267, {"VR1MAG", "VR2MAG"});
}

void ask_view_angles(RunState& state) {
  show_message(state, kShownAndCopied, 127);
  statement(state.program, "VLON = 45.0");
  statement(state.program, "VLAT = 45.0");
  ask_expression(state, "VLAT", Blank::kKeepsDefault);
  ask_expression(state, "VLON", Blank::kKeepsDefault);
}

void write_variable_range(ProgramText& program, RangeIndex index) {
  comment(program, " ");
  const std::string i = write_range_index(program, index);
  statement(program, "alow = amin8z(" + i + ")");
  statement(program, "ahigh = amax8z(" + i + ")");
}

void ask_limits(RunState& state, int message, std::initializer_list<std::string_view> names) {
  show_message(state, kShownAndCopied, message);
  for (auto name : names) statement(state.program, std::string(name) + " = 0.0");
  // A blank answer keeps the 0.0 written by the loop above.
  for (auto name : names) ask_expression(state, name, Blank::kKeepsDefault);
}

void ask_plot_range(RunState& state, int message) { ask_limits(state, message, {"UMIN", "UMAX"}); }

void ask_plot_title(RunState& state) {
  show_message(state, kShownAndCopied, 59);
  statement(state.program, "TITLE = ' ' ");
  ask_title(state, "TITLE", Blank::kKeepsDefault);
}

}  // namespace vasko
