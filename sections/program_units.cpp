#include "sections/program_units.h"

#include <algorithm>

#include "writer/writers.h"

namespace vasko {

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

}  // namespace vasko
