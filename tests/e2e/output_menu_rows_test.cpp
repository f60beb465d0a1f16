// The row test of every generator's output-menu table: the run that answers
// each option in turn, checked at one option. The tables and their
// instantiations stand beside each generator's other tests.
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/menu_options.h"

namespace vasko::testing {
namespace {

TEST_P(OutputMenuRow, OptionWritesItsLinesAfterThePreviousOne) {
  const MenuRow& row = GetParam();
  DriverSandbox sandbox(numbered_catalog());
  const DriverRun run = row.menu.run_every_option(sandbox);
  expect_option_in_turn(run, row.menu.section(run), row.menu.options(), row.option);
}

}  // namespace
}  // namespace vasko::testing
