/*
 * Writes the opening and closing lines of a generated Fortran program unit, its common block of
 * parameters and the end of a loop. Nothing here selects an output or keeps state, so the caller
 * chooses the output and the order: heading first, `return` and `end` last.
 */
#include "sections/program_units.h"

#include <algorithm>

#include "run/answers.h"
#include "writer/fortran_format.h"
#include "writer/program_text.h"
#include "writer/writers.h"

namespace vasko {

void begin_subprogram(ProgramText& program, std::string_view heading) {
  statement(program, " ");
  statement(program, " ");
  statement(program, heading);
  write_implicit(program);
}

void end_program_unit(ProgramText& program) {
  statement(program, "return");
  statement(program, "end");
}

void write_parameter_common(ProgramText& program, const GlobalParameters& parameters) {
  const auto& entries = parameters.entries;
  std::string line = "      common/parm8z/ pi";
  const std::size_t first = std::min<std::size_t>(entries.size(), 6);
  // Entries are joined as they stand, so each must bring its own separating comma.
  for (std::size_t k = 0; k < first; ++k) line += entries[k];
  program.write_line(line);
  // The format's continuation group opens a line even when the six entries
  // of the first line used up the list.
  if (entries.size() == 6) program.write_line("     &");
  // Starts where the first line stopped: 14 entries give six there and eight on one continuation
  // line.
  for (std::size_t k = 6; k < entries.size(); k += 9) {
    line = "     &";
    for (std::size_t e = k; e < std::min(entries.size(), k + 9); ++e) line += entries[e];
    program.write_line(line);
  }
}

void write_continue_line(ProgramText& program, int label) {
  program.write_line(int_field(label, 5) + " continue");
}

}  // namespace vasko
