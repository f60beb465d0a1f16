#include "sections/program_units.h"

#include <algorithm>

#include "writer/fortran_format.h"
#include "writer/writers.h"

namespace vasko {

void begin_subprogram(RunState& state, std::string_view heading) {
  statement(state.program, " ");
  statement(state.program, " ");
  statement(state.program, heading);
  write_implicit(state.program);
}

void end_program_unit(RunState& state) {
  statement(state.program, "return");
  statement(state.program, "end");
}

void write_parameter_common(RunState& state) {
  const auto& entries = state.answers.parameters.entries;
  std::string line = "      common/parm8z/ pi";
  const std::size_t first = std::min<std::size_t>(entries.size(), 6);
  for (std::size_t k = 0; k < first; ++k) line += entries[k];
  state.program.write_line(line);
  // The format's continuation group opens a line even when the six entries
  // of the first line used up the list.
  if (entries.size() == 6) state.program.write_line("     &");
  for (std::size_t k = 6; k < entries.size(); k += 9) {
    line = "     &";
    for (std::size_t e = k; e < std::min(entries.size(), k + 9); ++e) line += entries[e];
    state.program.write_line(line);
  }
}

void write_continue_line(RunState& state, int label) {
  state.program.write_line(int_field(label, 5) + " continue");
}

}  // namespace vasko
