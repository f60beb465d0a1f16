// A table of output options that one run answers in turn: every row names
// an option, its answers and the lines it writes, so that a fault in one
// option's lines fails the row of that option. The rows' lines follow each
// other in the order of the table.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "tests/support/driver_sandbox.h"
#include "tests/support/expected_text.h"
#include "tests/support/session.h"

namespace vasko::testing {

/// One option of an output menu.
struct MenuOption {
  std::string name;
  Session answers;     // from the option's number in the menu on
  Lines program;       // its lines in the main program, unmerged
  Lines console = {};  // a stretch of its dialogue on the console; none checked when empty
};

/// Failure messages and test listings show a row by its name.
void PrintTo(const MenuOption& option, std::ostream* os);

/// The answers of every option in the table's order, then the "0" that
/// ends the menu.
Session menu_answers(const std::vector<MenuOption>& options);

/// The merged lines of every option in the table's order.
Lines menu_program(const std::vector<MenuOption>& options);

/// The merged lines of option `name` stand in `section` right after those
/// of the options before it in the table; a failure names the first line
/// that differs.
::testing::AssertionResult option_in_turn(const Lines& section, const std::vector<MenuOption>& options,
                                          const std::string& name);

/// The checks of one row: its lines in turn in `section` (the run's merged
/// lines from the first option on), and its stretch of console, if any.
void expect_option_in_turn(const DriverRun& run, const Lines& section, const std::vector<MenuOption>& options,
                           const MenuOption& option);

/// A generator's output menu as a table: its options, the run that answers
/// every one in turn, and where in that run's main.f their lines stand.
struct OutputMenu {
  std::vector<MenuOption> (*options)();
  DriverRun (*run_every_option)(const DriverSandbox& sandbox);
  Lines (*section)(const DriverRun& run);  // the merged lines from the first option on
};

/// One row of a menu's table: an option and the menu it belongs to.
struct MenuRow {
  std::string name;  // the option's
  MenuOption option;
  OutputMenu menu;
};

/// Failure messages and test listings show a row by its option's name.
void PrintTo(const MenuRow& row, std::ostream* os);

/// The rows of `menu`, one per option, in the table's order.
std::vector<MenuRow> rows_of(const OutputMenu& menu);

/// The suite that checks one row of a menu; each generator's tests
/// instantiate it with their own menu:
///   INSTANTIATE_TEST_SUITE_P(Generator, OutputMenuRow, ::testing::ValuesIn(rows_of(menu)), CaseName());
class OutputMenuRow : public ::testing::TestWithParam<MenuRow> {};

}  // namespace vasko::testing
