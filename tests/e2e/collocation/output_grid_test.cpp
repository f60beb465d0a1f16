// The collocation generators of two and three space variables, run end to
// end with the same dialogues, once per number of coordinates: the
// output grid.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/collocation/collocation_suite.h"

namespace vasko::testing {
namespace {

using namespace collocation;

// NP2 = 0: the user computes the output points in a FORTRAN block read at
// once and only tables are offered. In three dimensions NP3 can then only be
// 0; in two the program sets the third coordinate of each point in a loop
// of its own, which takes the next label.
TEST_P(Collocation, NoOutputGridTakesThePointsFromABlockAndOffersOnlyTables) {
  const int n = GetParam();
  DriverSandbox sandbox(numbered_catalog());
  const CollocationText t(n, false);
  const CollocationText::Messages& m = t.messages();
  const Lines block = n == 2 ? Lines{"      do 10 i=0,4", "      p1out8z(i,0) = 0.25*i", "   10 continue"}
                             : Lines{"      do 10 i=0,4", "      p1out8z(i,0,0) = 0.25*i", "   10 continue"};
  CollocationDialogue d(n);
  d.output_grid = Session().integer("4").integer("0");
  if (n == 3) d.output_grid.integer("1").integer("0");
  d.output_grid.fortran_block(block);
  d.menu = Session().integer("2").integer("1").integer("1").title("POINTS").integer("0");
  const DriverRun run = run_complete(sandbox, d.session());

  EXPECT_TRUE(
      contains_block(split_lines(run.main_f),
                     concat({framed(m.output_grid),
                             {pad("      PARAMETER (NP1 = 4)", 38), pad("      PARAMETER (NP2 = 0)", 38)},
                             n == 3 ? Lines{pad("      PARAMETER (NP3 = 0)", 38)} : Lines{},
                             {"      PARAMETER (NSAVE = 1)"}})));
  const Lines third_coordinate =
      n == 2 ? Lines{"      do 78756 i8z=0,np1", "         p3out8z(i8z,0) = 0", "78756 continue"} : Lines{};
  EXPECT_TRUE(
      contains_block(run.main_f, merged(concat({{"      IPERDC =          0", "      npts8z = np1+1"},
                                                framed(m.user_points),
                                                block,
                                                third_coordinate,
                                                {comment("   SOLUTION SAVED EVERY NOUT ITERATIONS")}}))));
  const std::string table = n == 2 ? "78757" : "78756";
  EXPECT_TRUE(contains_block(run.main_f, merged(concat({{"      do " + table + " is8z=iset1,iset2,isinc"},
                                                        t.table_call(),
                                                        {table + " continue"}}))));
  EXPECT_FALSE(contains(run.main_f, "p1a = p1grid(1)"));
  EXPECT_FALSE(contains(run.main_f, "tdpx3("));
  Lines sizes = concat({integer_question("NP1", "in the range 1 to +INFINITY"),
                        integer_question("NP2", "in the range 0 to +INFINITY")});
  if (n == 3) {
    sizes = concat(
        {sizes, integer_question("NP3", "in the range 0 to 0"), {refused_integer("in the range 0 to 0")}});
  }
  EXPECT_TRUE(contains_block(
      run.console, concat({{shown(m.output_grid)}, sizes, {shown(m.user_points), kFortranBlockHeader[0]}})));
  EXPECT_TRUE(
      contains_block(run.console, {shown(m.menu), integer_prompt("in the range 0 to 1"),
                                   refused_integer("in the range 0 to 1"), shown(m.output_variable)}));
}

}  // namespace
}  // namespace vasko::testing
