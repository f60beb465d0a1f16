/*
 * Writes Fortran assignments that copy entries of uu8z into variables named after the unknowns.
 * The loop over unknowns calls the single-unknown writer for each k from 1 to neqn, so lines are
 * grouped by unknown and keep the table's order within a group.
 */
#include "sections/unknown_bindings.h"

#include <string>

#include "run/answers.h"
#include "writer/fortran_format.h"
#include "writer/program_text.h"
#include "writer/writers.h"

namespace vasko {

void write_unknown_binding(ProgramText& program, const UnknownNames& names, int k,
                           std::span<const BindingForm> forms, BindingLayout layout) {
  const std::string& name = names[k].text;
  const std::string unknown = int_field(k, 2);
  std::string line;
  for (const BindingForm& form : forms) {
    const std::string row = std::to_string(form.row);
    const bool row_first = layout == BindingLayout::kRowFirst;
    line.assign("      ").append(name).append(padded(form.suffix, 2)).append("= uu8z(");
    // Only k is padded: for row 3 and k = 2 this gives "3, 2" row first and " 2,3" unknown first.
    line.append(row_first ? row : unknown).append(",").append(row_first ? unknown : row).append(")");
    program.write_line(line);
  }
}

void write_unknown_bindings(ProgramText& program, const UnknownNames& names, int neqn,
                            std::span<const BindingForm> forms, BindingLayout layout) {
  for (int k = 1; k <= neqn; ++k) write_unknown_binding(program, names, k, forms, layout);
}

}  // namespace vasko
