/*
 * Turns a list of coordinates into the questions and the Fortran loop nest for plots on
 * cross-sections. write_one_d_cross_section_plots runs the dialogue, works out which coordinates
 * stay constant and hands them to write_cross_section_plot_loops, which builds the nest from the
 * two small line writers. Statements land in the program's current output in call order, so the
 * values a loop reads have to be asked for before that loop is written.
 */
#include "sections/cross_sections.h"

#include <string>
#include <vector>

#include "catalog/message_display.h"
#include "dialogue/prompts.h"
#include "dialogue/run_state.h"
#include "sections/output_menu.h"
#include "sections/output_points.h"
#include "sections/program_units.h"
#include "writer/fortran_format.h"
#include "writer/writers.h"

namespace vasko {

void ask_cross_section_values(RunState& state, const CrossSectionCoordinate& c) {
  const std::string name(c.name);
  // The count is assigned before the values because the generated loop later runs to this same
  // variable.
  const int count = ask_integer(state, "N" + name + "VALS", 1, 100);
  ask_elements(state, name + "CROSS", 1, count, Blank::kRefused, within_output_bounds(state, name));
}

void write_cross_section_loop(ProgramText& program, const CrossSectionCoordinate& c, int label) {
  program.write_line("      do " + int_field(label, 5) + " " + std::string(c.loop) + "=1,n" +
                     lower_case(c.name) + "vals");
}

void write_slice_call(ProgramText& program, const CrossSectionCoordinate& c) {
  // Fortran ignores case, so the lower-case p2cross is the array P2CROSS that the prompts filled.
  const std::string p = lower_case(c.name);
  statement(program, "call dtdpzx(" + p + "cross(" + std::string(c.loop) + ")," + p + "a," + p + "b,n" + p +
                         "," + std::string(c.index) + ")");
}

void write_cross_section_plot_loops(ProgramText& program, SavedSolutions saved,
                                    std::span<const CrossSectionCoordinate> held, std::string_view call) {
  const bool over_saved_set = saved == SavedSolutions::kOneByOne;
  std::vector<int> labels;  // innermost first
  for (std::size_t k = 0; k < held.size() + (over_saved_set ? 1 : 0); ++k)
    labels.push_back(program.next_label());
  // Labels are used from the back for the "do" lines and from the front for the continue lines.
  // With two held coordinates and the saved set there are three: labels[2] goes to the saved set,
  // labels[1] to the first coordinate and labels[0] to the second.
  std::size_t outer = labels.size();
  if (over_saved_set) {
    write_saved_set_loop(program, labels[--outer]);
  } else {
    statement(program, "is8z = 0");
  }
  for (const CrossSectionCoordinate& c : held) write_cross_section_loop(program, c, labels[--outer]);
  // The slice calls follow all the "do" lines, since each one reads a loop variable that is set
  // only inside the nest.
  for (const CrossSectionCoordinate& c : held) write_slice_call(program, c);
  statement(program, call);
  for (int label : labels) write_continue_line(program, label);
}

void write_one_d_cross_section_plots(RunState& state, const GeneratorState& p,
                                     const CrossSectionPlots& plots) {
  ProgramText& program = state.program;
  comment(program, "   *******1D CROSS-SECTION PLOTS");
  ask_output_variable(state, {.message = plots.variable_message + p.group(), .quantities = plots.quantities},
                      p.neqn);
  if (plots.split) write_variable_split(program, plots.quantities);
  show_message(state, DisplayMode::kShown, plots.axis_question);
  const int n = static_cast<int>(plots.coordinates.size());
  // T is offered as one number past the last coordinate: with n = 2, the answer 3 means T, and it
  // is accepted only for a time-dependent problem.
  const int v = ask_integer(state, " ", 1, p.type.kind == ProblemKind::kTimeDependent ? n + 1 : n);
  const bool along_t = v > n;
  // T has no entry in the coordinates, so v - 1 would index past the end; the test has to come
  // first.
  comment(program, "   " +
                       std::string(along_t ? "T" : plots.coordinates[static_cast<std::size_t>(v - 1)].name) +
                       " IS VARIABLE");
  statement(program, "ics8z = " + std::to_string(along_t && plots.time_code != 0 ? plots.time_code : v));
  // The message number follows v even when ics8z gets a time code, so the explanations must sit
  // directly after the axis question, in coordinate order with T last.
  show_message(state, DisplayMode::kShownAndCopied, plots.axis_question + v);
  std::vector<CrossSectionCoordinate> held;  // in the order of the coordinates
  // With n = 3 and v = 2 this keeps coordinates 1 and 3. For T, v is n + 1 and matches none, so
  // all are held.
  for (int c = 1; c <= n; ++c) {
    if (c != v) held.push_back(plots.coordinates[static_cast<std::size_t>(c - 1)]);
  }
  for (const CrossSectionCoordinate& c : held) ask_cross_section_values(state, c);
  // Needed just when the plot loops below run over the saved set; both choices depend on along_t
  // and must agree.
  if (!along_t) ask_saved_set(state, p.type.kind);
  write_variable_range(program, plots.range);
  ask_plot_range(state, 126);
  ask_plot_title(state);
  write_cross_section_plot_loops(program, along_t ? SavedSolutions::kAlongTheAxis : SavedSolutions::kOneByOne,
                                 held, plots.call);
}

}  // namespace vasko
