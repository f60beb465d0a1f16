#include "sections/cross_sections.h"

#include <cctype>
#include <string>
#include <vector>

#include "dialogue/prompts.h"
#include "sections/output_menu.h"
#include "sections/program_units.h"
#include "writer/writers.h"
#include "writer/fortran_format.h"

namespace vasko {

namespace {

std::string lower_case(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

}  // namespace

void ask_cross_section_values(RunState& state, const CrossSectionCoordinate& c) {
  const std::string name(c.name);
  const int count = ask_integer(state, "N" + name + "VALS", 1, 100);
  ask_elements(state, name + "CROSS", 1, count, true);
}

void write_cross_section_loop(RunState& state, const CrossSectionCoordinate& c, int label) {
  write_line(state, "      do " + int_field(label, 5) + " " + std::string(c.loop) + "=1,n" + lower_case(c.name) +
                        "vals");
}

void write_slice_call(RunState& state, const CrossSectionCoordinate& c) {
  const std::string p = lower_case(c.name);
  statement(state, "call dtdpzx(" + p + "cross(" + std::string(c.loop) + ")," + p + "a," + p + "b,n" + p + "," +
                       std::string(c.index) + ")");
}

void write_cross_section_plot_loops(RunState& state, bool over_saved_set,
                                    std::span<const CrossSectionCoordinate> held, std::string_view call) {
  std::vector<int> labels;  // innermost first
  for (std::size_t k = 0; k < held.size() + (over_saved_set ? 1 : 0); ++k) labels.push_back(next_label(state));
  std::size_t outer = labels.size();
  if (over_saved_set) {
    write_saved_set_loop(state, labels[--outer]);
  } else {
    statement(state, "is8z = 0");
  }
  for (const CrossSectionCoordinate& c : held) write_cross_section_loop(state, c, labels[--outer]);
  for (const CrossSectionCoordinate& c : held) write_slice_call(state, c);
  statement(state, call);
  for (int label : labels) write_continue_line(state, label);
}

}  // namespace vasko
