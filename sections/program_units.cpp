#include "sections/program_units.h"

#include <algorithm>

#include "writer/fortran_format.h"
#include "writer/writers.h"

namespace vasko {

void begin_subprogram(RunState& state, std::string_view heading) {
  statement(state, " ");
  statement(state, " ");
  statement(state, heading);
  write_implicit(state);
}

void end_program_unit(RunState& state) {
  statement(state, "return");
  statement(state, "end");
}

void write_parameter_common(RunState& state) {
  const auto& entries = state.parameters.entries;
  std::string line = "      common/parm8z/ pi";
  const std::size_t first = std::min<std::size_t>(entries.size(), 6);
  for (std::size_t k = 0; k < first; ++k) line += entries[k];
  write_line(state, line);
  // The format's continuation group opens a line even when the six entries
  // of the first line used up the list.
  if (entries.size() == 6) write_line(state, "     &");
  for (std::size_t k = 6; k < entries.size(); k += 9) {
    line = "     &";
    for (std::size_t e = k; e < std::min(entries.size(), k + 9); ++e) line += entries[e];
    write_line(state, line);
  }
}

void write_continue_line(RunState& state, int label) { write_line(state, int_field(label, 5) + " continue"); }

}  // namespace vasko
