#include "sections/unknown_bindings.h"

#include "writer/fortran_format.h"
#include "writer/writers.h"

namespace vasko {

void write_unknown_bindings(RunState& state, int neqn, int derivatives) {
  static constexpr std::string_view kForms[] = {"  = uu8z(1,", "x = uu8z(2,", "xx= uu8z(3,"};
  for (int k = 1; k <= neqn; ++k) {
    const std::string& name = state.unknowns[static_cast<std::size_t>(k)].text;
    for (int d = 0; d < derivatives; ++d) {
      write_line(state, "      " + name + std::string(kForms[d]) + int_field(k, 2) + ")");
    }
  }
}

}  // namespace vasko
