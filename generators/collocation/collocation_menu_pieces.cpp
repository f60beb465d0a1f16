/*
 * Asks for the output variable and the cross-section values of a menu, and writes the Fortran that
 * uses them. Questions and generated code meet through names: NP1VALS and P1CROSS return as
 * np1vals and p1cross, which Fortran reads as the same. A slice call uses the loop variable, so it
 * belongs after the do line for the same coordinate.
 */
#include "generators/collocation/collocation_menu_pieces.h"

#include "dialogue/prompts.h"
#include "catalog/message_display.h"
#include "writer/fortran_format.h"
#include "writer/writers.h"

namespace vasko {

namespace {

// Loop and index variables of the cross-sections of each coordinate.
struct CrossSectionNames {
  std::string_view loop;   // "ixv8z"
  std::string_view index;  // "ix8z"
};
constexpr CrossSectionNames kCrossSectionNames[] = {{"ixv8z", "ix8z"}, {"jyv8z", "jy8z"}, {"kzv8z", "kz8z"}};

// Coordinates count from 1 and the table from 0, so c must be 1..3.
const CrossSectionNames& names_of(int c) { return kCrossSectionNames[c - 1]; }

}  // namespace

void split_output_variable(RunState& state, std::string_view name, int components) {
  const std::string n(name);
  const std::string count = std::to_string(components);
  // Numbering starts at 1, hence the shift before mod and division: with 4 components, ivar 8
  // gives ivara8z = 4 and ivarb8z = 2.
  statement(state, n + "a8z = mod(" + n + "-1," + count + ")+1");
  statement(state, n + "b8z = (" + n + "-1)/" + count + "+1");
}

void ask_output_variable(RunState& state, int message, int components, int neqn, bool split) {
  show_message(state, kShownAndCopied, message);
  ask_integer(state, "IVAR", 1, components * neqn);
  if (split) split_output_variable(state, "ivar", components);
}

void ask_cross_section_values(RunState& state, int c) {
  const std::string digit = std::to_string(c);
  const int count = ask_integer(state, "NP" + digit + "VALS", 1, 100);
  ask_elements(state, "P" + digit + "CROSS", 1, count, true);
}

void write_cross_section_loop(RunState& state, int c, int label) {
  write_line(state, "      do " + int_field(label, 5) + " " + std::string(names_of(c).loop) + "=1,np" +
                        std::to_string(c) + "vals");
}

void write_slice_call(RunState& state, int c) {
  const std::string p = "p" + std::to_string(c);
  statement(state, "call dtdpzx(" + p + "cross(" + std::string(names_of(c).loop) + ")," + p + "a," + p + "b,n" +
                       p + "," + std::string(names_of(c).index) + ")");
}

}  // namespace vasko
