/*
 * Turns a table of menu options into the answers one run is given and the lines it should write,
 * and checks each option's lines at their place. The answers and the program lines are gathered
 * over the same vector, so its order alone fixes where an option's lines start: after the merged
 * lines of the options before it.
 */
#include "tests/support/menu_options.h"

#include <algorithm>

namespace vasko::testing {

void PrintTo(const MenuOption& option, std::ostream* os) { *os << option.name; }

Session menu_answers(const std::vector<MenuOption>& options) {
  Session answers;
  for (const MenuOption& option : options) answers.then(option.answers);
  return answers.integer("0");
}

Lines menu_program(const std::vector<MenuOption>& options) {
  Lines lines;
  for (const MenuOption& option : options) lines = concat({lines, merged(option.program)});
  return lines;
}

::testing::AssertionResult option_in_turn(const Lines& section, const std::vector<MenuOption>& options,
                                          const std::string& name) {
  std::size_t first = 0;
  for (const MenuOption& option : options) {
    const Lines expected = merged(option.program);
    if (option.name != name) {
      first += expected.size();
      continue;
    }
    // Both ends are clamped, so a short section gives a shorter or empty slice, not an iterator
    // past its end. With options of 3, 4 and 2 merged lines, the third takes indices 7 and 8; a
    // section of 8 lines leaves it only index 7.
    const std::size_t begin = std::min(first, section.size());
    const std::size_t end = std::min(first + expected.size(), section.size());
    const Lines actual(section.begin() + static_cast<std::ptrdiff_t>(begin),
                       section.begin() + static_cast<std::ptrdiff_t>(end));
    ::testing::AssertionResult same = same_lines(actual, expected);
    if (!same) same << " (option " << name << " from line " << first + 1 << " of the menu's lines)";
    return same;
  }
  return ::testing::AssertionFailure() << "no option " << name << " in the table";
}

void expect_option_in_turn(const DriverRun& run, const Lines& section, const std::vector<MenuOption>& options,
                           const MenuOption& option) {
  EXPECT_TRUE(option_in_turn(section, options, option.name));
  if (!option.console.empty()) {
    EXPECT_TRUE(contains_block(run.console, option.console));
  }
}

void PrintTo(const MenuRow& row, std::ostream* os) { *os << row.name; }

std::vector<MenuRow> rows_of(const OutputMenu& menu) {
  std::vector<MenuRow> rows;
  for (const MenuOption& option : menu.options()) rows.push_back({option.name, option, menu});
  return rows;
}

}  // namespace vasko::testing
