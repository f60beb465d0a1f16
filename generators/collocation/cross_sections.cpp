/*
 * Turns a coordinate number into the questions, do line and grid lookup for its cross-sections.
 * The do line only opens the loop: the caller writes the slice call inside it and the statement
 * labelled to end it.
 */
#include "generators/collocation/cross_sections.h"

#include <string>
#include <string_view>

#include "dialogue/prompts.h"
#include "writer/fortran_format.h"
#include "writer/writers.h"

namespace vasko {

namespace {

// The loop variable over the values and the grid index of each coordinate.
struct CrossSectionNames {
  std::string_view loop;   // "ixv8z"
  std::string_view index;  // "ix8z"
};
constexpr CrossSectionNames kNames[] = {{"ixv8z", "ix8z"}, {"jyv8z", "jy8z"}, {"kzv8z", "kz8z"}};

const CrossSectionNames& names_of(int c) { return kNames[c - 1]; }

}  // namespace

void ask_cross_section_values(RunState& state, int c) {
  const std::string digit = std::to_string(c);
  // The answer also bounds the element prompts, so it must be asked first.
  const int count = ask_integer(state, "NP" + digit + "VALS", 1, 100);
  ask_elements(state, "P" + digit + "CROSS", 1, count, true);
}

void write_cross_section_loop(RunState& state, int c, int label) {
  write_line(state, "      do " + int_field(label, 5) + " " + std::string(names_of(c).loop) + "=1,np" +
                        std::to_string(c) + "vals");
}

void write_slice_call(RunState& state, int c) {
  const std::string p = "p" + std::to_string(c);
  // For c = 3 this gives "call dtdpzx(p3cross(kzv8z),p3a,p3b,np3,kz8z)".
  statement(state, "call dtdpzx(" + p + "cross(" + std::string(names_of(c).loop) + ")," + p + "a," + p +
                       "b,n" + p + "," + std::string(names_of(c).index) + ")");
}

}  // namespace vasko
